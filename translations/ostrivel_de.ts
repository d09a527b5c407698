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
    <name>ostrivel::Collation</name>
    <message>
        <source>ICU collator unavailable</source>
        <translation>Die ICU-Sortierung ist nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>ostrivel::CupsConnection</name>
    <message>
        <source>The print server %1 does not answer</source>
        <translation>Der Druckserver %1 antwortet nicht</translation>
    </message>
</context>
<context>
    <name>ostrivel::CupsQueue</name>
    <message>
        <source>no printer queue named &apos;%1&apos;: %2</source>
        <translation>keine Druckerwarteschlange namens „%1“: %2</translation>
    </message>
    <message>
        <source>the queue&apos;s name before &apos;/&apos; is empty</source>
        <translation>der Name der Warteschlange vor „/“ ist leer</translation>
    </message>
    <message>
        <source>the instance after &apos;/&apos; is empty</source>
        <translation>die Instanz nach „/“ ist leer</translation>
    </message>
    <message>
        <source>The print server %1 answered in a language other than IPP</source>
        <translation>Der Druckserver %1 antwortete in einer anderen Sprache als IPP</translation>
    </message>
    <message>
        <source>The print server %1 went away</source>
        <translation>Der Druckserver %1 ist nicht mehr erreichbar</translation>
    </message>
    <message>
        <source>Printer queue &apos;%1&apos; refused the job</source>
        <translation>Die Druckerwarteschlange „%1“ hat den Auftrag abgelehnt</translation>
    </message>
    <message>
        <source>Cannot read the print job</source>
        <translation>Der Druckauftrag kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Printing canceled; the print server %1 canceled job %2</source>
        <translation>Drucken abgebrochen; der Druckserver %1 hat den Auftrag %2 abgebrochen</translation>
    </message>
    <message>
        <source>Printing canceled, but the print server %1 refused to cancel job %2: %3</source>
        <translation>Drucken abgebrochen, aber der Druckserver %1 hat es abgelehnt, den Auftrag %2 abzubrechen: %3</translation>
    </message>
    <message>
        <source>Printing canceled, but the print server %1 did not answer the cancel of job %2 in time; the job may still be there (&apos;cancel %2&apos; removes it)</source>
        <translation>Drucken abgebrochen, aber der Druckserver %1 hat auf den Abbruch des Auftrags %2 nicht rechtzeitig geantwortet; der Auftrag ist vielleicht noch da („cancel %2“ entfernt ihn)</translation>
    </message>
    <message>
        <source>no default printer queue is set</source>
        <translation>es ist keine Standard-Druckerwarteschlange eingestellt</translation>
    </message>
    <message>
        <source>no printer queue named &apos;%1&apos;</source>
        <translation>keine Druckerwarteschlange namens „%1“</translation>
    </message>
    <message>
        <source>printer queue &apos;%1&apos; is not accepting jobs</source>
        <translation>die Druckerwarteschlange „%1“ nimmt keine Aufträge an</translation>
    </message>
</context>
<context>
    <name>ostrivel::EngineError</name>
    <message>
        <source>Printing in progress</source>
        <translation>Es wird bereits gedruckt</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>Der gewählte Drucker ist nicht gültig</translation>
    </message>
</context>
<context>
    <name>ostrivel::ExportDialog</name>
    <message>
        <source>Export Listing</source>
        <translation>Liste exportieren</translation>
    </message>
</context>
<context>
    <name>ostrivel::ExportFormat</name>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>HTML (*.html *.htm)</source>
        <translation>HTML-Dateien (*.html *.htm)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
</context>
<context>
    <name>ostrivel::ExportSink</name>
    <message>
        <source>Cannot write the listing</source>
        <translation>Die Liste kann nicht geschrieben werden</translation>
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
    <name>ostrivel::HtmlExport</name>
    <message>
        <source>cannot write the listing&apos;s tables in &apos;%1&apos;</source>
        <translation>die Tabellen der Auflistung können nicht in „%1“ geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ostrivel::JobHandOver</name>
    <message>
        <source>No print job is open</source>
        <translation>Es ist kein Druckauftrag offen</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;</source>
        <translation>„%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot write the print job in &apos;%1&apos;</source>
        <translation>Der Druckauftrag kann nicht in „%1“ geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ostrivel::JobSpool</name>
    <message>
        <source>the resolution must be a positive number of dots per inch</source>
        <translation>die Auflösung muss eine positive Zahl von Punkten pro Zoll sein</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;</source>
        <translation>„%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot write the print job in &apos;%1&apos;</source>
        <translation>der Druckauftrag kann nicht in „%1“ geschrieben werden</translation>
    </message>
    <message>
        <source>cannot make a temporary file in &apos;%1&apos;: %2</source>
        <translation>in „%1“ kann keine temporäre Datei angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot read the print job</source>
        <translation>Der Druckauftrag kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot copy the print job</source>
        <translation>Der Druckauftrag kann nicht kopiert werden</translation>
    </message>
    <message>
        <source>Cannot write the print job</source>
        <translation>Der Druckauftrag kann nicht geschrieben werden</translation>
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
    <message>
        <source>Printing canceled</source>
        <translation>Drucken abgebrochen</translation>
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
        <translation>Dat&amp;eien im aktuellen Ordner</translation>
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
        <translation>Da&amp;tum/Zeit</translation>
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
        <translation>Datum/Zeit</translation>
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
    <name>ostrivel::OutputTarget</name>
    <message>
        <source>cannot write &apos;%1&apos;</source>
        <translation>„%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>it changed while it was being looked at</source>
        <translation>sie hat sich geändert, während sie geprüft wurde</translation>
    </message>
    <message>
        <source>no output file name was given</source>
        <translation>es wurde kein Name für die Ausgabedatei angegeben</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>Cannot read the print job</source>
        <translation>Der Druckauftrag kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;</source>
        <translation>„%1“ kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ostrivel::PdfPageDevice</name>
    <message>
        <source>Cannot start a new page</source>
        <translation>Eine neue Seite kann nicht begonnen werden</translation>
    </message>
    <message>
        <source>The print job could not be written</source>
        <translation>Der Druckauftrag konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>No font can be found for &apos;%1&apos;</source>
        <translation>Für „%1“ ist keine Schrift zu finden</translation>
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
    <name>ostrivel::PrintError</name>
    <message>
        <source>Cannot reach the printing system at %1: no CUPS server answers there</source>
        <translation>Das Drucksystem unter %1 ist nicht erreichbar: dort antwortet kein CUPS-Server</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;</source>
        <translation>„%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Printing canceled</source>
        <translation>Drucken abgebrochen</translation>
    </message>
</context>
<context>
    <name>ostrivel::PrintJob</name>
    <message>
        <source>the margins do not fit on the sheet</source>
        <translation>die Ränder passen nicht auf das Blatt</translation>
    </message>
    <message>
        <source>No print job is open</source>
        <translation>Es ist kein Druckauftrag offen</translation>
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
    <name>ostrivel::QueueAnswer</name>
    <message>
        <source>The print server %1 answered %2</source>
        <extracomment>%2 is how it answered: &quot;in a language other than IPP&quot;, &quot;with the error %1&quot;...</extracomment>
        <translation>Der Druckserver %1 antwortete %2</translation>
    </message>
    <message>
        <source>The print server %1 went away</source>
        <translation>Der Druckserver %1 ist nicht mehr erreichbar</translation>
    </message>
    <message>
        <source>in a language other than IPP</source>
        <extracomment>follows &quot;The print server %1 answered&quot;</extracomment>
        <translation>in einer anderen Sprache als IPP</translation>
    </message>
    <message>
        <source>with an IPP status that IPP does not define, %1</source>
        <extracomment>follows &quot;The print server %1 answered&quot;; %1 is the status&apos;s number</extracomment>
        <translation>mit einem IPP-Status, den IPP nicht festlegt, %1</translation>
    </message>
    <message>
        <source>with the error %1</source>
        <extracomment>follows &quot;The print server %1 answered&quot;; %1 is the IPP status&apos;s name</extracomment>
        <translation>mit dem Fehler %1</translation>
    </message>
    <message>
        <source>with attributes that name no printer queue</source>
        <extracomment>follows &quot;The print server %1 answered&quot;</extracomment>
        <translation>mit Attributen, die keine Druckerwarteschlange nennen</translation>
    </message>
</context>
<context>
    <name>ostrivel::ReadAhead</name>
    <message>
        <source>Cannot read directory %1</source>
        <translation>Das Verzeichnis %1 kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>ostrivel::ReplacedFile</name>
    <message>
        <source>it was removed during the run</source>
        <translation>sie wurde während des Laufs entfernt</translation>
    </message>
    <message>
        <source>it can no longer be looked up: %1</source>
        <translation>sie kann nicht mehr nachgeschlagen werden: %1</translation>
    </message>
    <message>
        <source>another file took its place during the run; that file is left as it is</source>
        <translation>während des Laufs hat eine andere Datei ihren Platz eingenommen; diese Datei bleibt, wie sie ist</translation>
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
    <name>ostrivel::cli::Help</name>
    <message>
        <source>list the files whose names match PATTERN, ignoring
  case (&apos;*&apos; any run of characters, &apos;?&apos; one
  character); default &apos;*.*&apos;, which matches every name</source>
        <translation>die Dateien auflisten, deren Namen auf PATTERN
  passen, ohne Rücksicht auf Groß- und Klein-
  schreibung („*“ beliebig viele Zeichen, „?“ ein
  Zeichen); Vorgabe „*.*“, das auf jeden Namen passt</translation>
    </message>
    <message>
        <source>the fields of each row, comma-separated, from
  short, long, size, date, attr (default: all five)</source>
        <translation>die Felder jeder Zeile, durch Kommas getrennt, aus
  short, long, size, date, attr (Vorgabe: alle fünf)</translation>
    </message>
    <message>
        <source>order the rows by short (the default), long, ext,
  size or date</source>
        <translation>die Zeilen nach short (Vorgabe), long, ext, size
  oder date ordnen</translation>
    </message>
    <message>
        <source>order the rows from the last to the first</source>
        <translation>die Zeilen von der letzten zur ersten ordnen</translation>
    </message>
    <message>
        <source>print 1 (the default), 2 or 4 columns across the
  page; long names, or every field at once, keep
  one column (pages only)</source>
        <translation>1 (Vorgabe), 2 oder 4 Spalten nebeneinander
  drucken; lange Namen oder alle Felder zugleich
  bleiben einspaltig (nur Seiten)</translation>
    </message>
    <message>
        <source>the printing font&apos;s family (default: Arial, or the
  family of its metrics that fontconfig gives;
  pages only)</source>
        <translation>die Familie der Druckschrift (Vorgabe: Arial oder
  die Familie mit deren Maßen, die fontconfig
  nennt; nur Seiten)</translation>
    </message>
    <message>
        <source>the font size, 8 to 12 (default 10; pages only)</source>
        <translation>die Schriftgröße, 8 bis 12 (Vorgabe 10; nur Seiten)</translation>
    </message>
    <message>
        <source>list DIRECTORY alone, not the tree below it</source>
        <translation>nur DIRECTORY auflisten, nicht den Baum darunter</translation>
    </message>
    <message>
        <source>list directories only: each gets its line and its
  subtotal, but no file rows</source>
        <translation>nur Verzeichnisse auflisten: jedes erhält seine
  Zeile und Zwischensumme, aber keine Dateizeilen</translation>
    </message>
    <message>
        <source>write the listing to FILE (a PDF, or as --format
  or FILE&apos;s extension says); FILE appears only once
  the listing is complete (&quot;-&quot; writes to standard
  output)</source>
        <translation>die Liste in FILE schreiben (ein PDF, oder wie
  --format oder die Endung von FILE sagt); FILE
  erscheint erst, wenn die Liste vollständig ist
  („-“ schreibt in die Standardausgabe)</translation>
    </message>
    <message>
        <source>pdf, text, csv, html or json (default: from the
  extension of FILE: .pdf, .txt, .csv, .html, .htm,
  .json; else pdf); without -o, a format other than
  pdf goes to standard output</source>
        <translation>pdf, text, csv, html oder json (Vorgabe: nach der
  Endung von FILE: .pdf, .txt, .csv, .html, .htm,
  .json; sonst pdf); ohne -o geht ein anderes
  Format als pdf in die Standardausgabe</translation>
    </message>
    <message>
        <source>print on the CUPS queue QUEUE
with neither -o nor -P, print on the default printer</source>
        <translation>auf der CUPS-Warteschlange QUEUE drucken
ohne -o und ohne -P auf dem Standarddrucker drucken</translation>
    </message>
    <message>
        <source>the pages&apos; resolution, 72 to 4800 (default 600;
  pages only)</source>
        <translation>die Auflösung der Seiten, 72 bis 4800 (Vorgabe
  600; nur Seiten)</translation>
    </message>
    <message>
        <source>A3, A4, A5, B5, Letter, Legal, Executive or Tabloid
  (default: the queue&apos;s paper, or the locale&apos;s for a
  file); the listing fits itself to the sheet (pages
  only)</source>
        <translation>A3, A4, A5, B5, Letter, Legal, Executive oder
  Tabloid (Vorgabe: das Papier der Warteschlange,
  für eine Datei das des Gebietsschemas); die Liste
  passt sich dem Blatt an (nur Seiten)</translation>
    </message>
    <message>
        <source>turn the sheet, its long side across (pages only)</source>
        <translation>das Blatt drehen, seine lange Seite quer (nur
  Seiten)</translation>
    </message>
    <message>
        <source>give up once the print server has kept the run
  waiting SECONDS in all, or a folder on a share
  SECONDS for one read, 1 to 86400 (default 30)</source>
        <translation>aufgeben, sobald der Druckserver den Lauf
  insgesamt SECONDS warten ließ oder ein Ordner
  auf einer Freigabe SECONDS für einen Lesevorgang,
  1 bis 86400 (Vorgabe 30)</translation>
    </message>
    <message>
        <source>read directories on N threads ahead of the listing,
  1 to 256 (default: 16 on network shares and FUSE,
  4 on a cold local disk, 1 on a warm one); 1 reads
  them one after another</source>
        <translation>Verzeichnisse auf N Threads der Liste voraus lesen,
  1 bis 256 (Vorgabe: 16 auf Netzwerkfreigaben und
  FUSE, 4 auf einer kalten lokalen Platte, 1 auf
  einer warmen); 1 liest sie nacheinander</translation>
    </message>
    <message>
        <source>display this help and exit</source>
        <translation>diese Hilfe anzeigen und beenden</translation>
    </message>
    <message>
        <source>output version information and exit</source>
        <translation>Versionsinformation anzeigen und beenden</translation>
    </message>
    <message>
        <source>Usage: ostrivel-print [OPTION]... [DIRECTORY]
Print the listing of DIRECTORY (the current directory by default) and of every
directory below it, as the Ostrivel window&apos;s Print command prints it: a heading
on each page, a bold line and a subtotal for each directory, the file rows in
between, and a grand total at the end. The same listing can be written as
text, CSV, HTML or JSON instead (--format).
</source>
        <translation>Aufruf: ostrivel-print [OPTION]... [DIRECTORY]
Druckt die Liste von DIRECTORY (ohne Angabe: das aktuelle Verzeichnis) und von
jedem Verzeichnis darunter, wie der Befehl Drucken des Ostrivel-Fensters sie
druckt: einen Kopf auf jeder Seite, eine fette Zeile und eine Zwischensumme für
jedes Verzeichnis, dazwischen die Dateizeilen und am Ende eine Gesamtsumme.
Dieselbe Liste kann stattdessen als Text, CSV, HTML oder JSON geschrieben
werden (--format).
</translation>
    </message>
    <message>
        <source>
Ctrl+C (SIGINT) or SIGTERM cancels a run: nothing reaches the printer and no
output file is left behind.

Exit status:
  0    the listing was printed
  1    a wrong option or directory, or the listing could not be printed
  2    the listing was printed, but some directories or files could not be
       read (the printout shows why for each)
  130  the run was cancelled
  141  the reader of the output went away before its end (SIGPIPE)
</source>
        <translation>
Strg+C (SIGINT) oder SIGTERM bricht einen Lauf ab: nichts erreicht den Drucker,
und keine Ausgabedatei bleibt zurück.

Rückgabewert:
  0    die Liste wurde gedruckt
  1    eine falsche Option, ein falsches Verzeichnis, oder die Liste konnte
       nicht gedruckt werden
  2    die Liste wurde gedruckt, aber einige Verzeichnisse oder Dateien
       konnten nicht gelesen werden (der Ausdruck zeigt jeweils, warum)
  130  der Lauf wurde abgebrochen
  141  der Leser der Ausgabe ging vor ihrem Ende weg (SIGPIPE)
</translation>
    </message>
    <message>
        <source>Listing:
</source>
        <translation>Liste:
</translation>
    </message>
    <message>
        <source>Output:
</source>
        <translation>Ausgabe:
</translation>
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
    <message>
        <source>This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Dies ist freie Software: Sie dürfen sie ändern und weitergeben.
Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.
</translation>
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
<context>
    <name>ostrivel::pdf::MissingCharacters</name>
    <message>
        <source>1 name has characters that no installed font has; they print as %1. To show them, install %2</source>
        <translation>1 Name enthält Zeichen, die keine installierte Schrift hat; sie werden als %1 gedruckt. Um sie zu zeigen, installieren Sie %2</translation>
    </message>
    <message numerus="yes">
        <source>%n names have characters that no installed font has; they print as %1. To show them, install %2</source>
        <translation>
            <numerusform>%n Name enthält Zeichen, die keine installierte Schrift hat; sie werden als %1 gedruckt. Um sie zu zeigen, installieren Sie %2</numerusform>
            <numerusform>%n Namen enthalten Zeichen, die keine installierte Schrift hat; sie werden als %1 gedruckt. Um sie zu zeigen, installieren Sie %2</numerusform>
        </translation>
    </message>
</context>
</TS>
