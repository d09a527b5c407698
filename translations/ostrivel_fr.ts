<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ostrivel::AboutBox</name>
    <message>
        <source>for Linux</source>
        <translation>pour Linux</translation>
    </message>
    <message>
        <source>About Ostrivel</source>
        <translation>À propos d’Ostrivel</translation>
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
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
</context>
<context>
    <name>ostrivel::FileList</name>
    <message numerus="yes">
        <source>Reading… %1 file(s)</source>
        <comment>%1 is the count so far</comment>
        <translation>
            <numerusform>Lecture… %1 fichier</numerusform>
            <numerusform>Lecture… %1 fichiers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrivel::FolderList</name>
    <message>
        <source>Level %1</source>
        <translation>Niveau %1</translation>
    </message>
    <message>
        <source>Level %1, in %2</source>
        <comment>the depth of a folder in the tree, and its parent</comment>
        <translation>Niveau %1, dans %2</translation>
    </message>
</context>
<context>
    <name>ostrivel::HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Help is not available</source>
        <translation>L’aide n’est pas disponible</translation>
    </message>
    <message>
        <source>The help file could not be found. Looked for:</source>
        <translation>Le fichier d’aide est introuvable. Emplacements cherchés :</translation>
    </message>
</context>
<context>
    <name>ostrivel::ListingJob</name>
    <message>
        <source>Printing in progress</source>
        <translation>Impression en cours</translation>
    </message>
</context>
<context>
    <name>ostrivel::ListingRun</name>
    <message>
        <source>Processing directory %1</source>
        <comment>%1 is the folder and its pattern</comment>
        <translation>Traitement du répertoire %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ostrivel::MainWindow</name>
    <message>
        <source>Cancel printing (Esc)</source>
        <translation>Annuler l’impression (Échap)</translation>
    </message>
    <message>
        <source>Sending to printer…</source>
        <translation>Envoi à l’imprimante…</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Erreur inattendue</translation>
    </message>
    <message>
        <source>Error reading drive %1</source>
        <translation>Erreur de lecture du lecteur %1</translation>
    </message>
    <message>
        <source>Print is unavailable: no printer is set up. Save as PDF keeps the listing</source>
        <translation>Impression impossible : aucune imprimante n’est configurée. « Enregistrer en PDF » conserve la liste</translation>
    </message>
    <message>
        <source>%1, so the print dialog cannot open. File, Print Preview can still save the listing as a PDF file</source>
        <comment>%1 is why the print server does not answer</comment>
        <translation>%1 : la boîte de dialogue d’impression ne peut donc pas s’ouvrir. Fichier, Aperçu avant impression peut toujours enregistrer la liste en fichier PDF</translation>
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
        <translation>Rép&amp;ertoires</translation>
    </message>
    <message>
        <source>Driv&amp;es</source>
        <translation>&amp;Lecteurs</translation>
    </message>
    <message>
        <source>Files to incl&amp;ude:</source>
        <translation>Fic&amp;hiers à inclure :</translation>
    </message>
    <message>
        <source>Files in &amp;Current Directory</source>
        <translation>Fichiers d&amp;u répertoire courant</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Fo&amp;nt</source>
        <translation>&amp;Police</translation>
    </message>
    <message>
        <source>&amp;Include subdirectories</source>
        <translation>Inclure les &amp;sous-répertoires</translation>
    </message>
    <message>
        <source>List directories &amp;only (no files)</source>
        <translation>Uni&amp;quement les répertoires</translation>
    </message>
    <message>
        <source>&amp;Short Name</source>
        <translation>No&amp;m court</translation>
    </message>
    <message>
        <source>&amp;Long Name</source>
        <translation>&amp;Nom long</translation>
    </message>
    <message>
        <source>Si&amp;ze</source>
        <translation>&amp;Taille</translation>
    </message>
    <message>
        <source>&amp;Date/Time</source>
        <translation>&amp;Date/Heure</translation>
    </message>
    <message>
        <source>&amp;Attributes</source>
        <translation>Attri&amp;buts</translation>
    </message>
    <message>
        <source>Sort &amp;By</source>
        <translation>T&amp;rier par</translation>
    </message>
    <message>
        <source>Short Name</source>
        <translation>Nom court</translation>
    </message>
    <message>
        <source>Long Name</source>
        <translation>Nom long</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Date/Heure</translation>
    </message>
    <message>
        <source>Sor&amp;t Order</source>
        <translation>&amp;Ordre de tri</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Croissant</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Décroissant</translation>
    </message>
    <message>
        <source>Colu&amp;mns</source>
        <translation>&amp;Colonnes</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>Font size</source>
        <comment>the size box beside the font box</comment>
        <translation>Taille de police</translation>
    </message>
    <message>
        <source>Subdirectories</source>
        <comment>the group of the two check boxes</comment>
        <translation>Sous-répertoires</translation>
    </message>
    <message>
        <source>See online help for information
about restrictions on columns.</source>
        <translation>Les restrictions sur les colonnes
sont décrites dans l’aide en ligne.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Imprimer…</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>&amp;Aperçu avant impression…</translation>
    </message>
    <message>
        <source>&amp;Export Listing…</source>
        <translation>&amp;Exporter la liste…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Afficha&amp;ge</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualiser</translation>
    </message>
    <message>
        <source>&amp;Up One Folder</source>
        <translation>&amp;Dossier parent</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message numerus="yes">
        <source>%n column(s)</source>
        <comment>a choice of Columns</comment>
        <translation>
            <numerusform>%n colonne</numerusform>
            <numerusform>%n colonnes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: where the click fell, in pixels from the left edge of the status bar</source>
        <translation>%1 : l’endroit du clic, en pixels depuis le bord gauche de la barre d’état</translation>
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
    <message>
        <source>Save as PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Print Preview — Ostrivel</source>
        <translation>Aperçu avant impression — Ostrivel</translation>
    </message>
    <message>
        <source>The listing&apos;s PDF cannot be read</source>
        <translation>Le PDF de la liste est illisible</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <comment>the page count, then why Print is unavailable</comment>
        <translation>%1 ; %2</translation>
    </message>
    <message>
        <source>the default printer</source>
        <translation>l’imprimante par défaut</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>Print to %1 (Ctrl+P)</source>
        <translation>Imprimer sur %1 (Ctrl+P)</translation>
    </message>
    <message>
        <source>&amp;Save as PDF…</source>
        <translation>&amp;Enregistrer en PDF…</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédente</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>of %1</source>
        <comment>after the page box</comment>
        <translation>sur %1</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivante</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>Pleine largeur</translation>
    </message>
    <message>
        <source>Whole Page</source>
        <translation>Page entière</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message numerus="yes">
        <source>Printed %Ln page(s) to %1</source>
        <translation>
            <numerusform>%Ln page imprimée dans %1</numerusform>
            <numerusform>%Ln pages imprimées dans %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sent %Ln page(s) to %1</source>
        <translation>
            <numerusform>%Ln page envoyée à %1</numerusform>
            <numerusform>%Ln pages envoyées à %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved %Ln page(s) to %1</source>
        <translation>
            <numerusform>%Ln page enregistrée dans %1</numerusform>
            <numerusform>%Ln pages enregistrées dans %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
</context>
<context>
    <name>ostrivel::PrintServerCheck</name>
    <message>
        <source>The print server (CUPS) is not running, so Print to File is the only choice.</source>
        <translation>Le serveur d’impression (CUPS) ne fonctionne pas : seule l’impression dans un fichier est possible.</translation>
    </message>
    <message>
        <source>The print server has no printer set up, so Print to File is the only choice.</source>
        <translation>Aucune imprimante n’est configurée sur le serveur d’impression : seule l’impression dans un fichier est possible.</translation>
    </message>
</context>
<context>
    <name>ostrivel::RunFeedback</name>
    <message>
        <source>%1; %2</source>
        <comment>how a run ended; what it could not read</comment>
        <translation>%1 ; %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 folder(s) could not be read</source>
        <translation>
            <numerusform>%1 dossier n’a pas pu être lu</numerusform>
            <numerusform>%1 dossiers n’ont pas pu être lus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the details of %1 file(s) could not be read</source>
        <translation>
            <numerusform>les détails de %1 fichier n’ont pas pu être lus</numerusform>
            <numerusform>les détails de %1 fichiers n’ont pas pu être lus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Printed %1 page(s) to %2</source>
        <translation>
            <numerusform>%1 page imprimée dans %2</numerusform>
            <numerusform>%1 pages imprimées dans %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sent %1 page(s) to %2</source>
        <translation>
            <numerusform>%1 page envoyée à %2</numerusform>
            <numerusform>%1 pages envoyées à %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Printing canceled</source>
        <translation>Impression annulée</translation>
    </message>
    <message>
        <source>Export canceled</source>
        <translation>Exportation annulée</translation>
    </message>
    <message numerus="yes">
        <source>Exported %1 file(s) to %2</source>
        <translation>
            <numerusform>%1 fichier exporté dans %2</numerusform>
            <numerusform>%1 fichiers exportés dans %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrivel::RunStatusBar</name>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
</context>
<context>
    <name>ostrivel::Startup</name>
    <message>
        <source>Print the listing of a directory and the tree below it.</source>
        <translation>Imprime la liste d’un répertoire et de l’arborescence qu’il contient.</translation>
    </message>
    <message>
        <source>The folder to open; the current one without it.</source>
        <translation>Le dossier à ouvrir ; sans lui, le dossier courant.</translation>
    </message>
    <message>
        <source>one folder at most, not %1</source>
        <translation>un dossier au plus, pas %1</translation>
    </message>
</context>
<context>
    <name>ostrivel::WindowExport</name>
    <message>
        <source>Export Listing</source>
        <translation>Exporter la liste</translation>
    </message>
</context>
<context>
    <name>ostrivel::cli::Options</name>
    <message>
        <source>%1 (comma-separated)</source>
        <comment>the values an option takes</comment>
        <translation>%1 (séparés par des virgules)</translation>
    </message>
    <message>
        <source>invalid argument &apos;%1&apos; for &apos;--%2&apos;
Valid arguments are: %3</source>
        <translation>argument « %1 » invalide pour « --%2 »
Arguments valides : %3</translation>
    </message>
    <message>
        <source>invalid argument &apos;%1&apos; for &apos;--%2&apos;: a whole number from %3 to %4 is expected</source>
        <translation>argument « %1 » invalide pour « --%2 » : un nombre entier de %3 à %4 est attendu</translation>
    </message>
    <message>
        <source>the %1 of &apos;--%2&apos; is empty</source>
        <comment>%1 is the output file or queue name</comment>
        <translation>%1 de « --%2 » est vide</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Essayez « %1 --help » pour plus d’informations.</translation>
    </message>
    <message>
        <source>a listing as %1 cannot go to a printer (&apos;--printer&apos;)</source>
        <translation>une liste en %1 ne peut pas aller à une imprimante (« --printer »)</translation>
    </message>
    <message>
        <source>&apos;--output&apos; and &apos;--printer&apos; cannot be used together</source>
        <translation>« --output » et « --printer » ne peuvent pas être utilisés ensemble</translation>
    </message>
    <message>
        <source>extra operand &apos;%1&apos;</source>
        <translation>opérande en trop « %1 »</translation>
    </message>
    <message>
        <source>the directory name is empty</source>
        <translation>le nom du répertoire est vide</translation>
    </message>
    <message>
        <source>output file name</source>
        <translation>le nom du fichier de sortie</translation>
    </message>
    <message>
        <source>queue name</source>
        <translation>le nom de la file d’attente</translation>
    </message>
</context>
<context>
    <name>ostrivel::cli::PrintCommand</name>
    <message>
        <source>cannot access &apos;%1&apos;: %2</source>
        <translation>impossible d’accéder à « %1 » : %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a directory</source>
        <translation>« %1 » n’est pas un répertoire</translation>
    </message>
    <message>
        <source>no font family named &apos;%1&apos; is installed (see fc-list : family)</source>
        <translation>aucune famille de polices nommée « %1 » n’est installée (voir fc-list : family)</translation>
    </message>
    <message>
        <source>1 directory could not be read: %1 (%2)</source>
        <translation>1 répertoire n’a pas pu être lu : %1 (%2)</translation>
    </message>
    <message>
        <source>the details of 1 file could not be read: %1 (%2)</source>
        <translation>les détails d’1 fichier n’ont pas pu être lus : %1 (%2)</translation>
    </message>
    <message>
        <source>Printing canceled</source>
        <translation>Impression annulée</translation>
    </message>
    <message>
        <source>too late to cancel: the listing was already written</source>
        <translation>trop tard pour annuler : la liste était déjà écrite</translation>
    </message>
    <message>
        <source>too late to cancel: the job was already handed to the printing system</source>
        <translation>trop tard pour annuler : la tâche était déjà remise au système d’impression</translation>
    </message>
    <message numerus="yes">
        <source>%n directories could not be read, the first: %1 (%2)</source>
        <translation>
            <numerusform>%n répertoire n’a pas pu être lu, le premier : %1 (%2)</numerusform>
            <numerusform>%n répertoires n’ont pas pu être lus, le premier : %1 (%2)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the details of %n files could not be read, the first in: %1 (%2)</source>
        <translation>
            <numerusform>les détails de %n fichier n’ont pas pu être lus, le premier dans : %1 (%2)</numerusform>
            <numerusform>les détails de %n fichiers n’ont pas pu être lus, le premier dans : %1 (%2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ostrivel::cli::TerminalHost</name>
    <message>
        <source>%1  (Ctrl+C: %2)</source>
        <comment>the progress, then what Ctrl+C does</comment>
        <translation>%1  (Ctrl+C : %2)</translation>
    </message>
</context>
</TS>
