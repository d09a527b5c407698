<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ostrivel::FileList</name>
    <message numerus="yes">
        <source>Reading… %1 file(s)</source>
        <comment>%1 is the count so far</comment>
        <translation>
            <numerusform>Reading… %1 file</numerusform>
            <numerusform>Reading… %1 files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrivel::MainWindow</name>
    <message numerus="yes">
        <source>%n column(s)</source>
        <comment>a choice of Columns</comment>
        <translation>
            <numerusform>%n column</numerusform>
            <numerusform>%n columns</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrivel::PreviewWindow</name>
    <message numerus="yes">
        <source>%Ln page(s)</source>
        <translation>
            <numerusform>%Ln page</numerusform>
            <numerusform>%Ln pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Printed %Ln page(s) to %1</source>
        <translation>
            <numerusform>Printed %Ln page to %1</numerusform>
            <numerusform>Printed %Ln pages to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sent %Ln page(s) to %1</source>
        <translation>
            <numerusform>Sent %Ln page to %1</numerusform>
            <numerusform>Sent %Ln pages to %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved %Ln page(s) to %1</source>
        <translation>
            <numerusform>Saved %Ln page to %1</numerusform>
            <numerusform>Saved %Ln pages to %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrivel::RunFeedback</name>
    <message numerus="yes">
        <source>%1 folder(s) could not be read</source>
        <translation>
            <numerusform>%1 folder could not be read</numerusform>
            <numerusform>%1 folders could not be read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the details of %1 file(s) could not be read</source>
        <translation>
            <numerusform>the details of %1 file could not be read</numerusform>
            <numerusform>the details of %1 files could not be read</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Printed %1 page(s) to %2</source>
        <translation>
            <numerusform>Printed %1 page to %2</numerusform>
            <numerusform>Printed %1 pages to %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sent %1 page(s) to %2</source>
        <translation>
            <numerusform>Sent %1 page to %2</numerusform>
            <numerusform>Sent %1 pages to %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Exported %1 file(s) to %2</source>
        <translation>
            <numerusform>Exported %1 file to %2</numerusform>
            <numerusform>Exported %1 files to %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrivel::cli::PrintCommand</name>
    <message numerus="yes">
        <source>%n directories could not be read, the first: %1 (%2)</source>
        <translation>
            <numerusform>%n directory could not be read, the first: %1 (%2)</numerusform>
            <numerusform>%n directories could not be read, the first: %1 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the details of %n files could not be read, the first in: %1 (%2)</source>
        <translation>
            <numerusform>the details of %n file could not be read, the first in: %1 (%2)</numerusform>
            <numerusform>the details of %n files could not be read, the first in: %1 (%2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrivel::pdf::MissingCharacters</name>
    <message numerus="yes">
        <source>%n names have characters that no installed font has; they print as %1. To show them, install %2</source>
        <translation>
            <numerusform>%n name has characters that no installed font has; they print as %1. To show them, install %2</numerusform>
            <numerusform>%n names have characters that no installed font has; they print as %1. To show them, install %2</numerusform>
        </translation>
    </message>
</context>
</TS>
