<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ostrivel::AboutBox</name>
    <message>
        <source>for Linux</source>
        <translation>für Linux</translation>
    </message>
    <message>
        <source>About Ostrivel</source>
        <translation>Über Ostrivel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ostrivel::BrowseSource</name>
    <message>
        <source>Cannot read %1: %2</source>
        <comment>a folder, then the reason</comment>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>ostrivel::FileList</name>
    <message numerus="yes">
        <source>Reading… %1 file(s)</source>
        <comment>%1 is the count so far</comment>
        <translation>
            <numerusform>Lese… %1 Datei</numerusform>
            <numerusform>Lese… %1 Dateien</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrivel::FolderList</name>
    <message>
        <source>Level %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>Level %1, in %2</source>
        <comment>the depth of a folder in the tree, and its parent</comment>
        <translation>Ebene %1, in %2</translation>
    </message>
</context>
<context>
    <name>ostrivel::HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Help is not available</source>
        <translation>Die Hilfe ist nicht verfügbar</translation>
    </message>
    <message>
        <source>The help file could not be found. Looked for:</source>
        <translation>Die Hilfedatei wurde nicht gefunden. Gesucht wurde nach:</translation>
    </message>
</context>
<context>
    <name>ostrivel::ListingJob</name>
    <message>
        <source>Printing in progress</source>
        <translation>Es wird bereits gedruckt</translation>
    </message>
</context>
<context>
    <name>ostrivel::ListingRun</name>
    <message>
        <source>Processing directory %1</source>
        <comment>%1 is the folder and its pattern</comment>
        <translation>Verzeichnis %1 wird verarbeitet</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ostrivel::MainWindow</name>
    <message>
        <source>Cancel printing (Esc)</source>
        <translation>Drucken abbrechen (Esc)</translation>
    </message>
    <message>
        <source>Sending to printer…</source>
        <translation>Wird an den Drucker gesendet…</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Unerwarteter Fehler</translation>
    </message>
    <message>
        <source>Error reading drive %1</source>
        <translation>Fehler beim Lesen des Laufwerks %1</translation>
    </message>
    <message>
        <source>Print is unavailable: no printer is set up. Save as PDF keeps the listing</source>
        <translation>Drucken ist nicht möglich: Es ist kein Drucker eingerichtet. Mit „Als PDF speichern“ bleibt die Liste erhalten</translation>
    </message>
    <message>
        <source>%1, so the print dialog cannot open. File, Print Preview can still save the listing as a PDF file</source>
        <comment>%1 is why the print server does not answer</comment>
        <translation>%1, daher kann der Druckdialog nicht geöffnet werden. Mit Datei, Druckvorschau lässt sich die Liste trotzdem als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <comment>the end of a run, then the names it could not print</comment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Di&amp;rectories</source>
        <translation>&amp;Verzeichnisse</translation>
    </message>
    <message>
        <source>Driv&amp;es</source>
        <translation>Lauf&amp;werke</translation>
    </message>
    <message>
        <source>Files to incl&amp;ude:</source>
        <translation>Datei&amp;muster:</translation>
    </message>
    <message>
        <source>Files in &amp;Current Directory</source>
        <translation>Dat&amp;eien im aktuellen Verzeichnis</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiangaben</translation>
    </message>
    <message>
        <source>Fo&amp;nt</source>
        <translation>&amp;Schrift</translation>
    </message>
    <message>
        <source>&amp;Include subdirectories</source>
        <translation>&amp;Unterverzeichnisse einbeziehen</translation>
    </message>
    <message>
        <source>List directories &amp;only (no files)</source>
        <translation>&amp;Nur Ordner (keine Dateien)</translation>
    </message>
    <message>
        <source>&amp;Short Name</source>
        <translation>&amp;Kurzname</translation>
    </message>
    <message>
        <source>&amp;Long Name</source>
        <translation>&amp;Langname</translation>
    </message>
    <message>
        <source>Si&amp;ze</source>
        <translation>&amp;Größe</translation>
    </message>
    <message>
        <source>&amp;Date/Time</source>
        <translation>Da&amp;tum/Uhrzeit</translation>
    </message>
    <message>
        <source>&amp;Attributes</source>
        <translation>Attri&amp;bute</translation>
    </message>
    <message>
        <source>Sort &amp;By</source>
        <translation>S&amp;ortieren nach</translation>
    </message>
    <message>
        <source>Short Name</source>
        <translation>Kurzname</translation>
    </message>
    <message>
        <source>Long Name</source>
        <translation>Langname</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>Sor&amp;t Order</source>
        <translation>Reihen&amp;folge</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Colu&amp;mns</source>
        <translation>S&amp;palten</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>D&amp;rucken</translation>
    </message>
    <message>
        <source>Font size</source>
        <comment>the size box beside the font box</comment>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Subdirectories</source>
        <comment>the group of the two check boxes</comment>
        <translation>Unterverzeichnisse</translation>
    </message>
    <message>
        <source>See online help for information
about restrictions on columns.</source>
        <translation>Einschränkungen bei den Spalten
erklärt die Online-Hilfe.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken…</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>Druck&amp;vorschau…</translation>
    </message>
    <message>
        <source>&amp;Export Listing…</source>
        <translation>Liste &amp;exportieren…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Up One Folder</source>
        <translation>Einen Ordner &amp;nach oben</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message numerus="yes">
        <source>%n column(s)</source>
        <comment>a choice of Columns</comment>
        <translation>
            <numerusform>%n Spalte</numerusform>
            <numerusform>%n Spalten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: where the click fell, in pixels from the left edge of the status bar</source>
        <translation>%1: wohin der Klick fiel, in Pixeln vom linken Rand der Statusleiste</translation>
    </message>
</context>
<context>
    <name>ostrivel::PreviewWindow</name>
    <message numerus="yes">
        <source>%Ln page(s)</source>
        <translation>
            <numerusform>%Ln Seite</numerusform>
            <numerusform>%Ln Seiten</numerusform>
        </translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Print Preview — Ostrivel</source>
        <translation>Druckvorschau — Ostrivel</translation>
    </message>
    <message>
        <source>The listing&apos;s PDF cannot be read</source>
        <translation>Das PDF der Liste kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>the page count, then why Print is unavailable</comment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>the default printer</source>
        <translation>den Standarddrucker</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Print to %1 (Ctrl+P)</source>
        <translation>Auf %1 drucken (Strg+P)</translation>
    </message>
    <message>
        <source>&amp;Save as PDF…</source>
        <translation>Als PDF &amp;speichern…</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>of %1</source>
        <comment>after the page box</comment>
        <translation>von %1</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Whole Page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message numerus="yes">
        <source>Printed %Ln page(s) to %1</source>
        <translation>
            <numerusform>%Ln Seite in %1 gedruckt</numerusform>
            <numerusform>%Ln Seiten in %1 gedruckt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sent %Ln page(s) to %1</source>
        <translation>
            <numerusform>%Ln Seite an %1 gesendet</numerusform>
            <numerusform>%Ln Seiten an %1 gesendet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved %Ln page(s) to %1</source>
        <translation>
            <numerusform>%Ln Seite in %1 gespeichert</numerusform>
            <numerusform>%Ln Seiten in %1 gespeichert</numerusform>
        </translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
</context>
<context>
    <name>ostrivel::PrintServerCheck</name>
    <message>
        <source>The print server (CUPS) is not running, so Print to File is the only choice.</source>
        <translation>Der Druckserver (CUPS) läuft nicht, daher bleibt nur „In Datei drucken“.</translation>
    </message>
    <message>
        <source>The print server has no printer set up, so Print to File is the only choice.</source>
        <translation>Auf dem Druckserver ist kein Drucker eingerichtet, daher bleibt nur „In Datei drucken“.</translation>
    </message>
</context>
<context>
    <name>ostrivel::RunFeedback</name>
    <message>
        <source>%1; %2</source>
        <comment>how a run ended; what it could not read</comment>
        <translation>%1; %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 folder(s) could not be read</source>
        <translation>
            <numerusform>%1 Ordner konnte nicht gelesen werden</numerusform>
            <numerusform>%1 Ordner konnten nicht gelesen werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the details of %1 file(s) could not be read</source>
        <translation>
            <numerusform>die Angaben zu %1 Datei konnten nicht gelesen werden</numerusform>
            <numerusform>die Angaben zu %1 Dateien konnten nicht gelesen werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Printed %1 page(s) to %2</source>
        <translation>
            <numerusform>%1 Seite in %2 gedruckt</numerusform>
            <numerusform>%1 Seiten in %2 gedruckt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sent %1 page(s) to %2</source>
        <translation>
            <numerusform>%1 Seite an %2 gesendet</numerusform>
            <numerusform>%1 Seiten an %2 gesendet</numerusform>
        </translation>
    </message>
    <message>
        <source>Printing canceled</source>
        <translation>Drucken abgebrochen</translation>
    </message>
    <message>
        <source>Export canceled</source>
        <translation>Export abgebrochen</translation>
    </message>
    <message numerus="yes">
        <source>Exported %1 file(s) to %2</source>
        <translation>
            <numerusform>%1 Datei nach %2 exportiert</numerusform>
            <numerusform>%1 Dateien nach %2 exportiert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrivel::RunStatusBar</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>ostrivel::Startup</name>
    <message>
        <source>Print the listing of a directory and the tree below it.</source>
        <translation>Druckt die Liste eines Verzeichnisses und des Baums darunter.</translation>
    </message>
    <message>
        <source>The folder to open; the current one without it.</source>
        <translation>Der zu öffnende Ordner; ohne Angabe der aktuelle.</translation>
    </message>
    <message>
        <source>one folder at most, not %1</source>
        <translation>höchstens ein Ordner, nicht %1</translation>
    </message>
</context>
<context>
    <name>ostrivel::WindowExport</name>
    <message>
        <source>Export Listing</source>
        <translation>Liste exportieren</translation>
    </message>
</context>
<context>
    <name>ostrivel::cli::Options</name>
    <message>
        <source>%1 (comma-separated)</source>
        <comment>the values an option takes</comment>
        <translation>%1 (durch Kommas getrennt)</translation>
    </message>
    <message>
        <source>invalid argument &apos;%1&apos; for &apos;--%2&apos;
Valid arguments are: %3</source>
        <translation>ungültiges Argument „%1“ für „--%2“
Gültige Argumente sind: %3</translation>
    </message>
    <message>
        <source>invalid argument &apos;%1&apos; for &apos;--%2&apos;: a whole number from %3 to %4 is expected</source>
        <translation>ungültiges Argument „%1“ für „--%2“: erwartet wird eine ganze Zahl von %3 bis %4</translation>
    </message>
    <message>
        <source>the %1 of &apos;--%2&apos; is empty</source>
        <comment>%1 is the output file or queue name</comment>
        <translation>%1 bei „--%2“ ist leer</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>„%1 --help“ gibt weitere Informationen.</translation>
    </message>
    <message>
        <source>a listing as %1 cannot go to a printer (&apos;--printer&apos;)</source>
        <translation>eine Liste als %1 kann nicht an einen Drucker gehen („--printer“)</translation>
    </message>
    <message>
        <source>&apos;--output&apos; and &apos;--printer&apos; cannot be used together</source>
        <translation>„--output“ und „--printer“ können nicht zusammen verwendet werden</translation>
    </message>
    <message>
        <source>extra operand &apos;%1&apos;</source>
        <translation>überzähliger Operand „%1“</translation>
    </message>
    <message>
        <source>the directory name is empty</source>
        <translation>der Verzeichnisname ist leer</translation>
    </message>
    <message>
        <source>output file name</source>
        <translation>der Name der Ausgabedatei</translation>
    </message>
    <message>
        <source>queue name</source>
        <translation>der Name der Warteschlange</translation>
    </message>
</context>
<context>
    <name>ostrivel::cli::PrintCommand</name>
    <message>
        <source>cannot access &apos;%1&apos;: %2</source>
        <translation>Zugriff auf „%1“ nicht möglich: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a directory</source>
        <translation>„%1“ ist kein Verzeichnis</translation>
    </message>
    <message>
        <source>no font family named &apos;%1&apos; is installed (see fc-list : family)</source>
        <translation>keine Schriftfamilie namens „%1“ ist installiert (siehe fc-list : family)</translation>
    </message>
    <message>
        <source>1 directory could not be read: %1 (%2)</source>
        <translation>1 Verzeichnis konnte nicht gelesen werden: %1 (%2)</translation>
    </message>
    <message>
        <source>the details of 1 file could not be read: %1 (%2)</source>
        <translation>die Angaben zu 1 Datei konnten nicht gelesen werden: %1 (%2)</translation>
    </message>
    <message>
        <source>Printing canceled</source>
        <translation>Drucken abgebrochen</translation>
    </message>
    <message>
        <source>too late to cancel: the listing was already written</source>
        <translation>zu spät zum Abbrechen: die Liste war schon geschrieben</translation>
    </message>
    <message>
        <source>too late to cancel: the job was already handed to the printing system</source>
        <translation>zu spät zum Abbrechen: der Auftrag war schon an das Drucksystem übergeben</translation>
    </message>
    <message numerus="yes">
        <source>%n directories could not be read, the first: %1 (%2)</source>
        <translation>
            <numerusform>%n Verzeichnis konnte nicht gelesen werden, das erste: %1 (%2)</numerusform>
            <numerusform>%n Verzeichnisse konnten nicht gelesen werden, das erste: %1 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the details of %n files could not be read, the first in: %1 (%2)</source>
        <translation>
            <numerusform>die Angaben zu %n Datei konnten nicht gelesen werden, die erste in: %1 (%2)</numerusform>
            <numerusform>die Angaben zu %n Dateien konnten nicht gelesen werden, die ersten in: %1 (%2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrivel::cli::TerminalHost</name>
    <message>
        <source>%1  (Ctrl+C: %2)</source>
        <comment>the progress, then what Ctrl+C does</comment>
        <translation>%1  (Strg+C: %2)</translation>
    </message>
</context>
</TS>
