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
    <name>ostrivel::Collation</name>
    <message>
        <source>ICU collator unavailable</source>
        <translation>Le classement ICU n’est pas disponible</translation>
    </message>
</context>
<context>
    <name>ostrivel::CupsConnection</name>
    <message>
        <source>The print server %1 does not answer</source>
        <translation>Le serveur d’impression %1 ne répond pas</translation>
    </message>
</context>
<context>
    <name>ostrivel::CupsQueue</name>
    <message>
        <source>no printer queue named &apos;%1&apos;: %2</source>
        <translation>aucune file d’attente d’imprimante nommée « %1 » : %2</translation>
    </message>
    <message>
        <source>the queue&apos;s name before &apos;/&apos; is empty</source>
        <translation>le nom de la file avant « / » est vide</translation>
    </message>
    <message>
        <source>the instance after &apos;/&apos; is empty</source>
        <translation>l’instance après « / » est vide</translation>
    </message>
    <message>
        <source>The print server %1 answered in a language other than IPP</source>
        <translation>Le serveur d’impression %1 a répondu dans une autre langue que IPP</translation>
    </message>
    <message>
        <source>The print server %1 went away</source>
        <translation>Le serveur d’impression %1 a disparu</translation>
    </message>
    <message>
        <source>Printer queue &apos;%1&apos; refused the job</source>
        <translation>La file d’attente « %1 » a refusé la tâche</translation>
    </message>
    <message>
        <source>Cannot read the print job</source>
        <translation>Impossible de lire la tâche d’impression</translation>
    </message>
    <message>
        <source>Printing canceled; the print server %1 canceled job %2</source>
        <translation>Impression annulée ; le serveur d’impression %1 a annulé la tâche %2</translation>
    </message>
    <message>
        <source>Printing canceled, but the print server %1 refused to cancel job %2: %3</source>
        <translation>Impression annulée, mais le serveur d’impression %1 a refusé d’annuler la tâche %2 : %3</translation>
    </message>
    <message>
        <source>Printing canceled, but the print server %1 did not answer the cancel of job %2 in time; the job may still be there (&apos;cancel %2&apos; removes it)</source>
        <translation>Impression annulée, mais le serveur d’impression %1 n’a pas répondu à temps à l’annulation de la tâche %2 ; la tâche y est peut-être encore (« cancel %2 » la supprime)</translation>
    </message>
    <message>
        <source>no default printer queue is set</source>
        <translation>aucune file d’attente d’imprimante par défaut n’est définie</translation>
    </message>
    <message>
        <source>no printer queue named &apos;%1&apos;</source>
        <translation>aucune file d’attente d’imprimante nommée « %1 »</translation>
    </message>
    <message>
        <source>printer queue &apos;%1&apos; is not accepting jobs</source>
        <translation>la file d’attente « %1 » n’accepte pas de tâches</translation>
    </message>
</context>
<context>
    <name>ostrivel::EngineError</name>
    <message>
        <source>Printing in progress</source>
        <translation>Impression en cours</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>L’imprimante choisie n’est pas valide</translation>
    </message>
</context>
<context>
    <name>ostrivel::ExportDialog</name>
    <message>
        <source>Export Listing</source>
        <translation>Exporter la liste</translation>
    </message>
</context>
<context>
    <name>ostrivel::ExportFormat</name>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>HTML (*.html *.htm)</source>
        <translation>Fichiers HTML (*.html *.htm)</translation>
    </message>
    <message>
        <source>JSON (*.json)</source>
        <translation>Fichiers JSON (*.json)</translation>
    </message>
</context>
<context>
    <name>ostrivel::ExportSink</name>
    <message>
        <source>Cannot write the listing</source>
        <translation>Impossible d’écrire la liste</translation>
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
    <name>ostrivel::HtmlExport</name>
    <message>
        <source>cannot write the listing&apos;s tables in &apos;%1&apos;</source>
        <translation>impossible d’écrire les tables de la liste dans « %1 »</translation>
    </message>
</context>
<context>
    <name>ostrivel::JobHandOver</name>
    <message>
        <source>No print job is open</source>
        <translation>Aucune tâche d’impression n’est ouverte</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;</source>
        <translation>Impossible d’écrire « %1 »</translation>
    </message>
    <message>
        <source>Cannot write the print job in &apos;%1&apos;</source>
        <translation>Impossible d’écrire la tâche d’impression dans « %1 »</translation>
    </message>
</context>
<context>
    <name>ostrivel::JobSpool</name>
    <message>
        <source>the resolution must be a positive number of dots per inch</source>
        <translation>la résolution doit être un nombre positif de points par pouce</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;</source>
        <translation>impossible d’écrire « %1 »</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>impossible d’écrire « %1 » : %2</translation>
    </message>
    <message>
        <source>cannot write the print job in &apos;%1&apos;</source>
        <translation>impossible d’écrire la tâche d’impression dans « %1 »</translation>
    </message>
    <message>
        <source>cannot make a temporary file in &apos;%1&apos;: %2</source>
        <translation>impossible de créer un fichier temporaire dans « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot read the print job</source>
        <translation>Impossible de lire la tâche d’impression</translation>
    </message>
    <message>
        <source>Cannot copy the print job</source>
        <translation>Impossible de copier la tâche d’impression</translation>
    </message>
    <message>
        <source>Cannot write the print job</source>
        <translation>Impossible d’écrire la tâche d’impression</translation>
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
    <message>
        <source>Printing canceled</source>
        <translation>Impression annulée</translation>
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
        <translation>Fichiers d&amp;u dossier courant</translation>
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
    <name>ostrivel::OutputTarget</name>
    <message>
        <source>cannot write &apos;%1&apos;</source>
        <translation>impossible d’écrire « %1 »</translation>
    </message>
    <message>
        <source>it changed while it was being looked at</source>
        <translation>il a changé pendant qu’il était examiné</translation>
    </message>
    <message>
        <source>no output file name was given</source>
        <translation>aucun nom de fichier de sortie n’a été donné</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>sortie standard</translation>
    </message>
    <message>
        <source>Cannot read the print job</source>
        <translation>Impossible de lire la tâche d’impression</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;</source>
        <translation>Impossible d’écrire « %1 »</translation>
    </message>
</context>
<context>
    <name>ostrivel::PdfPageDevice</name>
    <message>
        <source>Cannot start a new page</source>
        <translation>Impossible de commencer une nouvelle page</translation>
    </message>
    <message>
        <source>The print job could not be written</source>
        <translation>La tâche d’impression n’a pas pu être écrite</translation>
    </message>
    <message>
        <source>No font can be found for &apos;%1&apos;</source>
        <translation>Aucune police n’est trouvée pour « %1 »</translation>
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
    <name>ostrivel::PrintError</name>
    <message>
        <source>Cannot reach the printing system at %1: no CUPS server answers there</source>
        <translation>Impossible de joindre le système d’impression à %1 : aucun serveur CUPS n’y répond</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;</source>
        <translation>Impossible d’écrire « %1 »</translation>
    </message>
    <message>
        <source>Printing canceled</source>
        <translation>Impression annulée</translation>
    </message>
</context>
<context>
    <name>ostrivel::PrintJob</name>
    <message>
        <source>the margins do not fit on the sheet</source>
        <translation>les marges ne tiennent pas sur la feuille</translation>
    </message>
    <message>
        <source>No print job is open</source>
        <translation>Aucune tâche d’impression n’est ouverte</translation>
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
    <name>ostrivel::QueueAnswer</name>
    <message>
        <source>The print server %1 answered %2</source>
        <extracomment>%2 is how it answered: &quot;in a language other than IPP&quot;, &quot;with the error %1&quot;...</extracomment>
        <translation>Le serveur d’impression %1 a répondu %2</translation>
    </message>
    <message>
        <source>The print server %1 went away</source>
        <translation>Le serveur d’impression %1 a disparu</translation>
    </message>
    <message>
        <source>in a language other than IPP</source>
        <extracomment>follows &quot;The print server %1 answered&quot;</extracomment>
        <translation>dans une autre langue que IPP</translation>
    </message>
    <message>
        <source>with an IPP status that IPP does not define, %1</source>
        <extracomment>follows &quot;The print server %1 answered&quot;; %1 is the status&apos;s number</extracomment>
        <translation>avec un statut IPP que IPP ne définit pas, %1</translation>
    </message>
    <message>
        <source>with the error %1</source>
        <extracomment>follows &quot;The print server %1 answered&quot;; %1 is the IPP status&apos;s name</extracomment>
        <translation>avec l’erreur %1</translation>
    </message>
    <message>
        <source>with attributes that name no printer queue</source>
        <extracomment>follows &quot;The print server %1 answered&quot;</extracomment>
        <translation>avec des attributs qui ne désignent aucune file d’attente</translation>
    </message>
</context>
<context>
    <name>ostrivel::ReadAhead</name>
    <message>
        <source>Cannot read directory %1</source>
        <translation>Impossible de lire le répertoire %1</translation>
    </message>
</context>
<context>
    <name>ostrivel::ReplacedFile</name>
    <message>
        <source>it was removed during the run</source>
        <translation>il a été supprimé pendant le travail</translation>
    </message>
    <message>
        <source>it can no longer be looked up: %1</source>
        <translation>il ne peut plus être consulté : %1</translation>
    </message>
    <message>
        <source>another file took its place during the run; that file is left as it is</source>
        <translation>un autre fichier a pris sa place pendant le travail ; ce fichier est laissé tel quel</translation>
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
    <name>ostrivel::cli::Help</name>
    <message>
        <source>list the files whose names match PATTERN, ignoring
  case (&apos;*&apos; any run of characters, &apos;?&apos; one
  character); default &apos;*.*&apos;, which matches every name</source>
        <translation>lister les fichiers dont le nom correspond à
  PATTERN, sans tenir compte de la casse (« * »
  une suite de caractères, « ? » un caractère) ;
  par défaut « *.* », qui correspond à tout nom</translation>
    </message>
    <message>
        <source>the fields of each row, comma-separated, from
  short, long, size, date, attr (default: all five)</source>
        <translation>les champs de chaque ligne, séparés par des
  virgules, parmi short, long, size, date, attr
  (par défaut : les cinq)</translation>
    </message>
    <message>
        <source>order the rows by short (the default), long, ext,
  size or date</source>
        <translation>trier les lignes par short (par défaut), long,
  ext, size ou date</translation>
    </message>
    <message>
        <source>order the rows from the last to the first</source>
        <translation>trier les lignes de la dernière à la première</translation>
    </message>
    <message>
        <source>print 1 (the default), 2 or 4 columns across the
  page; long names, or every field at once, keep
  one column (pages only)</source>
        <translation>imprimer 1 (par défaut), 2 ou 4 colonnes sur la
  page ; les noms longs, ou tous les champs à la
  fois, restent sur une colonne (pages seulement)</translation>
    </message>
    <message>
        <source>the printing font&apos;s family (default: Arial, or the
  family of its metrics that fontconfig gives;
  pages only)</source>
        <translation>la famille de la police d’impression (par défaut :
  Arial, ou la famille de ses métriques que donne
  fontconfig ; pages seulement)</translation>
    </message>
    <message>
        <source>the font size, 8 to 12 (default 10; pages only)</source>
        <translation>la taille de la police, 8 à 12 (par défaut 10 ;
  pages seulement)</translation>
    </message>
    <message>
        <source>list DIRECTORY alone, not the tree below it</source>
        <translation>lister DIRECTORY seul, sans l’arborescence dessous</translation>
    </message>
    <message>
        <source>list directories only: each gets its line and its
  subtotal, but no file rows</source>
        <translation>lister les répertoires seulement : chacun a sa
  ligne et son sous-total, mais pas de lignes de
  fichiers</translation>
    </message>
    <message>
        <source>write the listing to FILE (a PDF, or as --format
  or FILE&apos;s extension says); FILE appears only once
  the listing is complete (&quot;-&quot; writes to standard
  output)</source>
        <translation>écrire la liste dans FILE (un PDF, ou ce que
  disent --format ou l’extension de FILE) ; FILE
  n’apparaît qu’une fois la liste complète (« - »
  écrit sur la sortie standard)</translation>
    </message>
    <message>
        <source>pdf, text, csv, html or json (default: from the
  extension of FILE: .pdf, .txt, .csv, .html, .htm,
  .json; else pdf); without -o, a format other than
  pdf goes to standard output</source>
        <translation>pdf, text, csv, html ou json (par défaut : selon
  l’extension de FILE : .pdf, .txt, .csv, .html,
  .htm, .json ; sinon pdf) ; sans -o, un format
  autre que pdf va sur la sortie standard</translation>
    </message>
    <message>
        <source>print on the CUPS queue QUEUE
with neither -o nor -P, print on the default printer</source>
        <translation>imprimer sur la file d’attente CUPS QUEUE
sans -o ni -P, imprimer sur l’imprimante par défaut</translation>
    </message>
    <message>
        <source>the pages&apos; resolution, 72 to 4800 (default 600;
  pages only)</source>
        <translation>la résolution des pages, 72 à 4800 (par défaut
  600 ; pages seulement)</translation>
    </message>
    <message>
        <source>A3, A4, A5, B5, Letter, Legal, Executive or Tabloid
  (default: the queue&apos;s paper, or the locale&apos;s for a
  file); the listing fits itself to the sheet (pages
  only)</source>
        <translation>A3, A4, A5, B5, Letter, Legal, Executive ou Tabloid
  (par défaut : le papier de la file, ou celui des
  paramètres régionaux pour un fichier) ; la liste
  s’adapte à la feuille (pages seulement)</translation>
    </message>
    <message>
        <source>turn the sheet, its long side across (pages only)</source>
        <translation>tourner la feuille, son grand côté en largeur
  (pages seulement)</translation>
    </message>
    <message>
        <source>give up once the print server has kept the run
  waiting SECONDS in all, or a folder on a share
  SECONDS for one read, 1 to 86400 (default 30)</source>
        <translation>abandonner dès que le serveur d’impression a fait
  attendre le travail SECONDS en tout, ou un
  dossier d’un partage SECONDS pour une lecture,
  1 à 86400 (par défaut 30)</translation>
    </message>
    <message>
        <source>read directories on N threads ahead of the listing,
  1 to 256 (default: 16 on network shares and FUSE,
  4 on a cold local disk, 1 on a warm one); 1 reads
  them one after another</source>
        <translation>lire les répertoires sur N fils d’exécution en
  avance sur la liste, 1 à 256 (par défaut : 16 sur
  les partages réseau et FUSE, 4 sur un disque local
  froid, 1 sur un disque chaud) ; 1 les lit l’un
  après l’autre</translation>
    </message>
    <message>
        <source>display this help and exit</source>
        <translation>afficher cette aide et quitter</translation>
    </message>
    <message>
        <source>output version information and exit</source>
        <translation>afficher les informations de version et quitter</translation>
    </message>
    <message>
        <source>Usage: ostrivel-print [OPTION]... [DIRECTORY]
Print the listing of DIRECTORY (the current directory by default) and of every
directory below it, as the Ostrivel window&apos;s Print command prints it: a heading
on each page, a bold line and a subtotal for each directory, the file rows in
between, and a grand total at the end. The same listing can be written as
text, CSV, HTML or JSON instead (--format).
</source>
        <translation>Utilisation : ostrivel-print [OPTION]... [DIRECTORY]
Imprime la liste de DIRECTORY (par défaut le répertoire courant) et de chaque
répertoire en dessous, comme l’imprime la commande Imprimer de la fenêtre
d’Ostrivel : un en-tête sur chaque page, une ligne en gras et un sous-total pour
chaque répertoire, les lignes des fichiers entre les deux, et un total général
à la fin. La même liste peut être écrite à la place en texte, CSV, HTML ou JSON
(--format).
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
Ctrl+C (SIGINT) ou SIGTERM annule un travail : rien n’arrive à l’imprimante et
aucun fichier de sortie n’est laissé.

Code de sortie :
  0    la liste a été imprimée
  1    une option ou un répertoire erroné, ou la liste n’a pas pu être imprimée
  2    la liste a été imprimée, mais des répertoires ou des fichiers n’ont pas
       pu être lus (l’impression dit pourquoi pour chacun)
  130  le travail a été annulé
  141  le lecteur de la sortie est parti avant sa fin (SIGPIPE)
</translation>
    </message>
    <message>
        <source>Listing:
</source>
        <translation>Liste :
</translation>
    </message>
    <message>
        <source>Output:
</source>
        <translation>Sortie :
</translation>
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
    <message>
        <source>This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.
Il n’y a AUCUNE GARANTIE, dans les limites permises par la loi.
</translation>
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
<context>
    <name>ostrivel::pdf::MissingCharacters</name>
    <message>
        <source>1 name has characters that no installed font has; they print as %1. To show them, install %2</source>
        <translation>1 nom contient des caractères qu’aucune police installée n’a ; ils s’impriment comme %1. Pour les afficher, installez %2</translation>
    </message>
    <message numerus="yes">
        <source>%n names have characters that no installed font has; they print as %1. To show them, install %2</source>
        <translation>
            <numerusform>%n nom contient des caractères qu’aucune police installée n’a ; ils s’impriment comme %1. Pour les afficher, installez %2</numerusform>
            <numerusform>%n noms contiennent des caractères qu’aucune police installée n’a ; ils s’impriment comme %1. Pour les afficher, installez %2</numerusform>
        </translation>
    </message>
</context>
</TS>
