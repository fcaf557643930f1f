<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Unable to preview. The file size exceeds the allowable limit.</source>
        <translation>Impossible d&apos;avoir un aperçu. Ce fichier excède la limite autorisée.</translation>
    </message>
    <message>
        <source>This file type is not supported to preview.</source>
        <translation>Ce type de fichier ne permet pas l&apos;aperçu.</translation>
    </message>
    <message>
        <source>Unable to preview. The file may be corrupted!</source>
        <translation>Impossible d&apos;avoir un aperçu. Le fichier peut être corrompu!</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Récupérer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Recover complete.</source>
        <translation>Récupération terminée.</translation>
    </message>
</context>
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Dialog</source>
        <translation>Boîte de dialogue</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher les mises à jour</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Récupérez vos fichiers perdus &amp; supprimés avec le meilleur taux de récupération !</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Remarque : ne mettez pas le programme à jour pendant une analyse, car le résultat ne serait pas enregistré.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>CAbout</name>
    <message>
        <source>CAbout</source>
        <translation>CAbout</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Récupérez vos fichiers perdus &amp; supprimés avec le meilleur taux de récupération !</translation>
    </message>
    <message>
        <source>Version: 4.0.0</source>
        <translation>Version : 4.0.0</translation>
    </message>
    <message>
        <source>Support: </source>
        <translation>Assistance : </translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>Site web : </translation>
    </message>
    <message>
        <source>Copyright © 2026 Ostrel Software. All rights reserved.</source>
        <translation>Copyright © 2026 Ostrel Software. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version : </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ostrel makes careful, easy-to-use tools that bring back lost photos, documents and memories from computers, disks and memory cards.</source>
        <translation>Ostrel conçoit des outils soignés et simples à utiliser pour retrouver les photos, documents et souvenirs perdus sur les ordinateurs, disques et cartes mémoire.</translation>
    </message>
</context>
<context>
    <name>CBackgroundWidget</name>
    <message>
        <source>CBackgroundWidget</source>
        <translation>CBackgroundWidget</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>Récupération de fichiers supprimés</translation>
    </message>
</context>
<context>
    <name>CCalendarWidget</name>
    <message>
        <source>January</source>
        <translation>janvier</translation>
    </message>
    <message>
        <source>February</source>
        <translation>février</translation>
    </message>
    <message>
        <source>March</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>April</source>
        <translation>avril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>July</source>
        <translation>juillet</translation>
    </message>
    <message>
        <source>August</source>
        <translation>août</translation>
    </message>
    <message>
        <source>September</source>
        <translation>septembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>octobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>décembre</translation>
    </message>
</context>
<context>
    <name>CCheckBoxWidget</name>
    <message>
        <source>CCheckBoxWidget</source>
        <translation>CCheckBoxWidget</translation>
    </message>
    <message>
        <source>All iTunes Data</source>
        <translation>Toutes les données iTunes</translation>
    </message>
</context>
<context>
    <name>CComDialog</name>
    <message>
        <source>CComDialog</source>
        <translation>CComDialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CCommonLocationCheckBox</name>
    <message>
        <source>CCommonLocationCheckBox</source>
        <translation>CCommonLocationCheckBox</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>TextLabelDocument1111</source>
        <translation>TextLabelDocument1111</translation>
    </message>
</context>
<context>
    <name>CCustomDate</name>
    <message>
        <source>CCustomDate</source>
        <translation>CCustomDate</translation>
    </message>
    <message>
        <source>between</source>
        <translation>entre</translation>
    </message>
    <message>
        <source>And</source>
        <translation>Et</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
</context>
<context>
    <name>CDeepScanTableViewList</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
</context>
<context>
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>Lecteur USB</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Disque local</translation>
    </message>
    <message>
        <source>CDiskInfoWidget</source>
        <translation>CDiskInfoWidget</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>C:Windows</source>
        <translation>C:Windows</translation>
    </message>
    <message>
        <source>NTFS</source>
        <translation>NTFS</translation>
    </message>
    <message>
        <source>468.23GB</source>
        <translation>468,23 Go</translation>
    </message>
</context>
<context>
    <name>CDiskView</name>
    <message>
        <source>CDiskView</source>
        <translation>CDiskView</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>Disque dur</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceInfo</name>
    <message>
        <source>USB Drive</source>
        <translation>Lecteur USB</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 libres sur %2</translation>
    </message>
    <message>
        <source>CExternalDeviceInfo</source>
        <translation>CExternalDeviceInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>NTFS</source>
        <translation>NTFS</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceTypeView</name>
    <message>
        <source>CExternalDeviceTypeView</source>
        <translation>CExternalDeviceTypeView</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>Veuillez connecter un périphérique externe à l&apos;ordinateur</translation>
    </message>
    <message>
        <source>img</source>
        <translation>img</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Clé USB</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Appareil photo</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Caméscope</translation>
    </message>
    <message>
        <source>MemoryCard</source>
        <translation>Carte mémoire</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>Lecteur MP3/MP4</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Carte SD</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>Carte CF/XD/MMC</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Autres périphériques</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
</context>
<context>
    <name>CFennick</name>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>Voulez-vous vraiment quitter le programme ?</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>CFennickClass</name>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
</context>
<context>
    <name>CFileTypeCheckBox</name>
    <message>
        <source>CFileTypeCheckBox</source>
        <translation>CFileTypeCheckBox</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>title</source>
        <translation>titre</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>sous-titre</translation>
    </message>
</context>
<context>
    <name>CGetFullAccessWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>CHomeFennick</name>
    <message>
        <source>CHomeFennick</source>
        <translation>CHomeFennick</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>CLanguageSelectView</name>
    <message>
        <source>CLanguageSelectView</source>
        <translation>CLanguageSelectView</translation>
    </message>
    <message>
        <source>Please select a language</source>
        <translation>Veuillez choisir une langue</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CMacPreviewObj</name>
    <message>
        <source>Select a partition to save the recovered files. You are recommended to use an external device to save the recovered files.</source>
        <translation>Sélectionnez une partition où enregistrer les fichiers récupérés. Il est recommandé d&apos;utiliser un périphérique externe pour enregistrer les fichiers récupérés.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>The folder %1 could not be created: %2</source>
        <translation>Le dossier %1 n&apos;a pas pu être créé : %2</translation>
    </message>
    <message>
        <source>The file is no longer available.</source>
        <translation>Le fichier n&apos;est plus disponible.</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>%1 n&apos;a pas pu être créé : %2</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>%1 n&apos;a pas pu être copié : %2</translation>
    </message>
    <message>
        <source>Only part of %1 was read.</source>
        <translation>%1 n&apos;a été lu qu&apos;en partie.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>The size of %1 is not valid.</source>
        <translation>La taille de %1 n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>Not enough memory to save %1.</source>
        <translation>Mémoire insuffisante pour enregistrer %1.</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>%1 n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>The file could not be recovered: %1</source>
        <translation>Le fichier n&apos;a pas pu être récupéré : %1</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Félicitations ! La récupération des fichiers est terminée !</translation>
    </message>
</context>
<context>
    <name>CNoPermissionWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>Disque local</translation>
    </message>
    <message>
        <source>CPartitionDetailedInfo</source>
        <translation>CPartitionDetailedInfo</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>D:</source>
        <translation>D:</translation>
    </message>
    <message>
        <source>size</source>
        <translation>taille</translation>
    </message>
    <message>
        <source>file System</source>
        <translation>système de fichiers</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Recommandé</translation>
    </message>
</context>
<context>
    <name>CRecoverCancel</name>
    <message>
        <source>CRecoverCancel</source>
        <translation>CRecoverCancel</translation>
    </message>
    <message>
        <source>Canceling.please wait.</source>
        <translation>Annulation, veuillez patienter.</translation>
    </message>
</context>
<context>
    <name>CRecoverFiles</name>
    <message>
        <source>CRecoverFiles</source>
        <translation>CRecoverFiles</translation>
    </message>
    <message>
        <source>label file name</source>
        <translation>nom du fichier</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>CScanLostPartitionProcess</name>
    <message>
        <source>CScanLostPartitionProcess</source>
        <translation>CScanLostPartitionProcess</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>Analyse de la partition...</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>CScanResultView</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Résultat de l&apos;analyse précédente</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Récupérer</translation>
    </message>
    <message>
        <source>Enter File Name or Path here</source>
        <translation>Nom de fichier ou chemin</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>Fichiers perdus introuvables ? Essayez</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>l&apos;analyse approfondie</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>la récupération complète</translation>
    </message>
    <message>
        <source>Note: You can double click to preview and recover files one by one when the scan is paused.</source>
        <translation>Remarque : lorsque l&apos;analyse est en pause, double-cliquez pour prévisualiser et récupérer les fichiers un par un.</translation>
    </message>
    <message>
        <source>To recover files in batch, please firstly stop the scan.</source>
        <translation>Pour récupérer des fichiers en lot, arrêtez d&apos;abord l&apos;analyse.</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analyse en cours...</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Trouvé(s) : 0 fichier(s)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 Ko dans 0 fichier(s) trouvé(s).</translation>
    </message>
    <message>
        <source>Remaining Time: </source>
        <translation>Temps restant : </translation>
    </message>
    <message>
        <source>Cannot find lost files? Go back to</source>
        <translation>Fichiers perdus introuvables ? Revenez au</translation>
    </message>
    <message>
        <source>Deep Scan Result</source>
        <translation>résultat de l&apos;analyse approfondie</translation>
    </message>
    <message>
        <source>Enter File Name</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>The previous preview is still being stopped. Please try again in a moment.</source>
        <translation>L&apos;aperçu précédent est encore en cours d&apos;arrêt. Veuillez réessayer dans un instant.</translation>
    </message>
    <message>
        <source>The preview application could not be started.</source>
        <translation>L&apos;application d&apos;aperçu n&apos;a pas pu être lancée.</translation>
    </message>
    <message>
        <source>There is not enough memory to preview this file.</source>
        <translation>La mémoire est insuffisante pour afficher l&apos;aperçu de ce fichier.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: no folder for its temporary copy could be created.</source>
        <translation>Aperçu impossible : le dossier de la copie temporaire n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: its temporary copy could not be made.</source>
        <translation>Aperçu impossible : la copie temporaire n&apos;a pas pu être créée.</translation>
    </message>
    <message>
        <source>Stopping the previous preview, please wait...</source>
        <translation>Arrêt de l&apos;aperçu précédent, veuillez patienter...</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source> at </source>
        <translation> à </translation>
    </message>
    <message>
        <source>Select a partition to save the recovered files. An external device is recommended.</source>
        <translation>Sélectionnez une partition où enregistrer les fichiers récupérés. Un périphérique externe est recommandé.</translation>
    </message>
    <message>
        <source>Stopping the recovery, please wait...</source>
        <translation>Arrêt de la récupération, veuillez patienter...</translation>
    </message>
    <message>
        <source>Files recovery ended.</source>
        <translation>La récupération des fichiers est terminée.</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Félicitations ! La récupération des fichiers est terminée !</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Recherche en cours, veuillez patienter...</translation>
    </message>
    <message>
        <source>NotFoundOrNoItemView</source>
        <translation>NotFoundOrNoItemView</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Recherche en cours</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
</context>
<context>
    <name>CSelectExternalDeviceDisk</name>
    <message>
        <source>CSelectExternalDeviceDisk</source>
        <translation>CSelectExternalDeviceDisk</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>External Removable Devices (x)</source>
        <translation>Périphériques amovibles externes (x)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
</context>
<context>
    <name>CSelectFileDate</name>
    <message>
        <source>CSelectFileDate</source>
        <translation>CSelectFileDate</translation>
    </message>
    <message>
        <source>file modified data</source>
        <translation>date de modification</translation>
    </message>
    <message>
        <source>All data</source>
        <translation>Toutes les dates</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd&apos;hui</translation>
    </message>
    <message>
        <source>The recent week</source>
        <translation>7 derniers jours</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>Personnalisé</translation>
    </message>
</context>
<context>
    <name>CSelectFileTypeTimeView</name>
    <message>
        <source>CSelectFileTypeTimeView</source>
        <translation>CSelectFileTypeTimeView</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>Veuillez choisir le type de fichier</translation>
    </message>
    <message>
        <source>  All File Types</source>
        <translation>  Tous les types de fichiers</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Analyser</translation>
    </message>
</context>
<context>
    <name>CSelectLocationView</name>
    <message>
        <source>CSelectLocationView</source>
        <translation>CSelectLocationView</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>Veuillez choisir l&apos;emplacement où rechercher les données</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>Common Location</source>
        <translation>Emplacements courants</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>Disque dur</translation>
    </message>
    <message>
        <source>External Removable Device</source>
        <translation>Périphérique amovible externe</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Récupération après plantage</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Récupérer depuis un ordinateur en panne</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Disque virtuel</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Choisir un emplacement</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</source>
        <translation>Formats pris en charge : DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</translation>
    </message>
</context>
<context>
    <name>CSelectLostPartitionView</name>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>CTopWidget</name>
    <message>
        <source>CTopWidget</source>
        <translation>CTopWidget</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Deleted files by accident</source>
        <translation>Fichiers supprimés par erreur</translation>
    </message>
    <message>
        <source>Deleted files by &apos;Command + Delete&apos;</source>
        <translation>Fichiers supprimés avec « Commande + Supprimer »</translation>
    </message>
    <message>
        <source>Power failures</source>
        <translation>Coupures de courant</translation>
    </message>
    <message>
        <source>Emptied Trash</source>
        <translation>Corbeille vidée</translation>
    </message>
    <message>
        <source>Formatted Hard Disk</source>
        <translation>Disque dur formaté</translation>
    </message>
    <message>
        <source>Deleted partition</source>
        <translation>Partition supprimée</translation>
    </message>
    <message>
        <source>Hidden partition</source>
        <translation>Partition masquée</translation>
    </message>
    <message>
        <source>Lost partition</source>
        <translation>Partition perdue</translation>
    </message>
    <message>
        <source>Resized partition</source>
        <translation>Partition redimensionnée</translation>
    </message>
    <message>
        <source>USB flash drive </source>
        <translation>Clé USB </translation>
    </message>
    <message>
        <source>Memory card </source>
        <translation>Carte mémoire </translation>
    </message>
    <message>
        <source>External hard drive </source>
        <translation>Disque dur externe </translation>
    </message>
    <message>
        <source>More external device </source>
        <translation>Autres périphériques externes </translation>
    </message>
    <message>
        <source>All data lost scenarios</source>
        <translation>Tous les cas de perte de données</translation>
    </message>
</context>
<context>
    <name>CustomStandardItemModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation>Date de création</translation>
    </message>
    <message>
        <source>Modified Date</source>
        <translation>Date de modification</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
</context>
<context>
    <name>DirViewerClass</name>
    <message>
        <source>DirViewer</source>
        <translation>DirViewer</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Input Path:</source>
        <translation>Saisir le chemin :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>EngineWords</name>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Unformatted</source>
        <translation>Non formaté</translation>
    </message>
    <message>
        <source>Virtual Disk Drives</source>
        <translation>Disques virtuels</translation>
    </message>
    <message>
        <source>Partition%1</source>
        <translation>Partition%1</translation>
    </message>
    <message>
        <source>UnKnown Disk</source>
        <translation>Disque inconnu</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <translation>Image disque</translation>
    </message>
</context>
<context>
    <name>KpMessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>KpMessageBox</source>
        <translation>KpMessageBox</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>KpPreviewView</name>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
</context>
<context>
    <name>KpScanProgressBar</name>
    <message>
        <source>KpScanProgressBar</source>
        <translation>KpScanProgressBar</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0&#xa0;%</translation>
    </message>
</context>
<context>
    <name>KpStyleTitleChamfering</name>
    <message>
        <source>KpStyleTitleChamfering</source>
        <translation>KpStyleTitleChamfering</translation>
    </message>
    <message>
        <source>logo</source>
        <translation>logo</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>Les fichiers récupérés n’ont pas pu être attribués à votre compte utilisateur. Il vous faudra peut-être les droits d’administrateur pour ouvrir «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Conteneur(%1)</translation>
    </message>
    <message numerus="yes">
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>
            <numerusform>Secteur illisible : %1. Les fichiers qui s&apos;y trouvent sont peut-être incomplets.</numerusform>
            <numerusform>Secteurs illisibles : %1. Les fichiers qui s&apos;y trouvent sont peut-être incomplets.</numerusform>
        </translation>
    </message>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Impossible d&apos;envoyer des commentaires d&apos;ici : le programme de commentaires n&apos;est pas disponible sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Files saving location: </source>
        <translation>Emplacement d&apos;enregistrement des fichiers : </translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erreur !</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>Le disque n&apos;est pas connecté, veuillez vous assurer que le périphérique est connecté ! Ou sélectionnez un autre périphérique externe.</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it&apos;s connected!</source>
        <translation>Le disque n&apos;est pas connecté, veuillez vérifier qu&apos;il est bien connecté !</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>Le disque n&apos;est pas connecté, veuillez vous assurer qu&apos;il est connecté !&lt;span style = &apos;color:#ff7e17;&apos;&gt;Remarque :&lt;/span&gt;Le programme va revenir à l&apos;écran d&apos;accueil.</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>Analyse terminée !</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>Si certains fichiers n&apos;ont pas été trouvés, récupérez d&apos;abord ceux qui l&apos;ont été, puis activez la récupération complète.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>Vous ne trouvez pas vos fichiers perdus ? Sélectionnez le mode de récupération complète et réessayez.</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>Si certains fichiers n&apos;ont pas été trouvés, récupérez d&apos;abord ceux qui l&apos;ont été, puis activez l&apos;analyse approfondie.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>Vous ne trouvez pas vos fichiers perdus ? Activez l&apos;analyse approfondie et réessayez.</translation>
    </message>
    <message>
        <source>No files found!</source>
        <translation>Aucun fichier trouvé !</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Félicitations ! La récupération des fichiers est terminée !</translation>
    </message>
    <message>
        <source> at </source>
        <translation> à </translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>Impossible d&apos;ouvrir « %1 » : cet emplacement est introuvable ou illisible. Veuillez choisir un autre emplacement.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Échec de la lecture du disque, le programme va revenir à l&apos;écran d&apos;accueil.</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>Mes documents</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Corbeille</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Poste de travail</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 libres sur %2</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Disque local</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>Saisir le chemin</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Recommandé</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Fichiers audio</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéos</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archives</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>Autres fichiers</translation>
    </message>
    <message>
        <source>Common image files, such as camera photos.</source>
        <translation>Fichiers image courants, comme les photos d&apos;appareil photo.</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>Fichiers audio courants, comme MP3, WMA, M4A, WAV, etc.</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>Fichiers vidéo courants, comme AVI, MOV, MP4, M4V, etc.</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>Fichiers de documents courants, comme Keynote, Numbers, Pages, etc.</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>Fichiers d&apos;archive courants, comme ZIP, RAR, SIT, ISO, etc.</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>Autres données utiles.</translation>
    </message>
    <message>
        <source>Checking for update now, please wait...</source>
        <translation>Recherche de mises à jour, veuillez patienter...</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Remarque : ne mettez pas le programme à jour pendant une analyse, car le résultat ne serait pas enregistré.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher les mises à jour</translation>
    </message>
    <message>
        <source>No update is available.</source>
        <translation>Aucune mise à jour disponible.</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please try again later.</source>
        <translation>Impossible de rechercher les mises à jour. Veuillez réessayer plus tard.</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>Récupération de fichiers supprimés</translation>
    </message>
    <message>
        <source>Trash Recovery</source>
        <translation>Récupération de la Corbeille</translation>
    </message>
    <message>
        <source>Formatted Disk Recovery</source>
        <translation>Récupération de disque formaté</translation>
    </message>
    <message>
        <source>Lost Partition Recovery</source>
        <translation>Récupération de partition perdue</translation>
    </message>
    <message>
        <source>External Device Recovery</source>
        <translation>Récupération de périphérique externe</translation>
    </message>
    <message>
        <source>All-Round Recovery</source>
        <translation>Récupération complète</translation>
    </message>
    <message>
        <source>&amp;nbsp;&amp;nbsp;&amp;nbsp;</source>
        <translation>&amp;nbsp;&amp;nbsp;&amp;nbsp;</translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</source>
        <translation>La protection du système empêche la lecture de ces volumes ; leur Corbeille est ignorée : %1</translation>
    </message>
    <message>
        <source>Unable to scan, the disk is encrypted.</source>
        <translation>Analyse impossible : le disque est chiffré.</translation>
    </message>
    <message>
        <source>No partition is selected. Please choose a location to scan.</source>
        <translation>Aucune partition n&apos;est sélectionnée. Veuillez choisir un emplacement à analyser.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</source>
        <translation>L&apos;analyse ne pourra pas être reprise si vous quittez maintenant. Voulez-vous vraiment revenir à l&apos;écran d&apos;accueil ?</translation>
    </message>
    <message>
        <source>The scan result will not be saved if you exit now. Are you sure you want to exit?</source>
        <translation>Le résultat de l&apos;analyse ne sera pas enregistré si vous quittez maintenant. Voulez-vous vraiment quitter ?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </source>
        <translation>La création ne pourra pas être reprise si vous quittez maintenant. Voulez-vous vraiment revenir à l&apos;écran d&apos;accueil ? </translation>
    </message>
    <message>
        <source>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</source>
        <translation>Pour ne pas endommager la clé USB, il n&apos;est pas possible d&apos;annuler ni de revenir à l&apos;écran d&apos;accueil. Veuillez patienter.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stop scanning and back to Home, please wait...</source>
        <translation>Arrêt de l&apos;analyse et retour à l&apos;écran d&apos;accueil, veuillez patienter...</translation>
    </message>
    <message>
        <source>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</source>
        <translation>Le disque est chiffré avec BitLocker. Veuillez le déchiffrer pour continuer.</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Guide de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Donner un avis</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Assistance technique</translation>
    </message>
    <message>
        <source>Ostrel Facebook</source>
        <translation>Ostrel sur Facebook</translation>
    </message>
    <message>
        <source>Ostrel Twitter</source>
        <translation>Ostrel sur Twitter</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analyse en cours...</translation>
    </message>
    <message>
        <source>No permissions to read and write the selected partition. Please modify permissions or select another partition.</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation de lire et d&apos;écrire sur la partition sélectionnée. Veuillez modifier les autorisations ou choisir une autre partition.</translation>
    </message>
    <message>
        <source>The data could not be recovered to the NTFS disk. Please select another partition.</source>
        <translation>Les données ne peuvent pas être récupérées sur un disque NTFS. Veuillez choisir une autre partition.</translation>
    </message>
    <message>
        <source>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</source>
        <translation>Enregistrer les données sur la partition d&apos;origine réduira le taux de récupération. Voulez-vous vraiment les y enregistrer ?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Canceling, please wait...</source>
        <translation>Annulation, veuillez patienter...</translation>
    </message>
    <message>
        <source>Recovering file: </source>
        <translation>Récupération du fichier : </translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the recovery process?</source>
        <translation>Voulez-vous vraiment annuler la récupération ?</translation>
    </message>
    <message>
        <source>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</source>
        <translation>L&apos;espace est insuffisant sur le disque de destination. «&#xa0;%1&#xa0;» n&apos;a pas pu être enregistré et la récupération s&apos;est arrêtée.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be saved.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas pu être écrit (%2) et la récupération s&apos;est arrêtée.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>The recovery was stopped.</source>
        <translation>La récupération a été arrêtée.</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>Invalid input: The end time is earlier than the start time. Please select again!</source>
        <translation>Saisie non valide : la date de fin est antérieure à la date de début. Veuillez refaire votre choix !</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>Entre</translation>
    </message>
    <message>
        <source>and</source>
        <translation>et</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Clé USB</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Appareil photo</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Caméscope</translation>
    </message>
    <message>
        <source>Memory Card</source>
        <translation>Carte mémoire</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>Lecteur MP3/MP4</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Carte SD</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>Carte CF/XD/MMC</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Autres périphériques</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>Veuillez connecter un périphérique externe à l&apos;ordinateur</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>Analyse de la partition...</translation>
    </message>
    <message>
        <source>No external storage device detected, please reconnect and refresh.</source>
        <translation>Aucun périphérique de stockage externe détecté. Veuillez le reconnecter, puis actualiser.</translation>
    </message>
    <message>
        <source>Please select a disk </source>
        <translation>Veuillez choisir un disque </translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot detect your drive or device?</source>
        <translation>Votre disque ou périphérique n&apos;est pas détecté ?</translation>
    </message>
    <message>
        <source>Feed back to us</source>
        <translation>Signalez-le-nous</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>External Removable Devices (%1)</source>
        <translation>Périphériques amovibles externes (%1)</translation>
    </message>
    <message>
        <source> All date</source>
        <translation> Toutes les dates</translation>
    </message>
    <message>
        <source> Today</source>
        <translation> Aujourd&apos;hui</translation>
    </message>
    <message>
        <source> Recent 7 days</source>
        <translation> 7 derniers jours</translation>
    </message>
    <message>
        <source> Customized</source>
        <translation> Personnalisé</translation>
    </message>
    <message>
        <source>File modified date</source>
        <translation>Date de modification</translation>
    </message>
    <message>
        <source>All File Types</source>
        <translation>Tous les types de fichiers</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Analyser</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>Veuillez choisir le type de fichier</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>Veuillez choisir l&apos;emplacement où rechercher les données</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Choisir un emplacement</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Récupération après plantage</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Récupérer depuis un ordinateur en panne</translation>
    </message>
    <message>
        <source>Hard Disk Drives (%1)</source>
        <translation>Disques durs (%1)</translation>
    </message>
    <message>
        <source>Virtual Disk Drives (%1)</source>
        <translation>Disques virtuels (%1)</translation>
    </message>
    <message>
        <source>I can&apos;t find my partitions (%1)</source>
        <translation>Je ne trouve pas mes partitions (%1)</translation>
    </message>
    <message>
        <source>Common Location (%1)</source>
        <translation>Emplacements courants (%1)</translation>
    </message>
    <message>
        <source>Specify a folder to scan the lost files.</source>
        <translation>Choisissez un dossier où rechercher les fichiers perdus.</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Disque virtuel</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0&#xa0;%</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message numerus="yes">
        <source>Files saved: %n.</source>
        <translation>
            <numerusform>Fichier enregistré : %n.</numerusform>
            <numerusform>Fichiers enregistrés : %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be saved: %n.</source>
        <translation>
            <numerusform>Fichier qui n&apos;a pas pu être enregistré : %n.</numerusform>
            <numerusform>Fichiers qui n&apos;ont pas pu être enregistrés : %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved with unreadable parts (filled with zeros): %n.</source>
        <translation>
            <numerusform>Enregistré avec des parties illisibles (remplies de zéros) : %n.</numerusform>
            <numerusform>Enregistrés avec des parties illisibles (remplies de zéros) : %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Your drive is encrypted. Please enter the right passcode to decrypt.</source>
        <translation>Votre disque est chiffré. Veuillez saisir le bon mot de passe pour le déverrouiller.</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>Prompt:</source>
        <translation>Indice :</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Déverrouiller</translation>
    </message>
    <message>
        <source>Decrypting...</source>
        <translation>Déverrouillage...</translation>
    </message>
    <message>
        <source>Passcode is incorrect.Please try again.</source>
        <translation>Mot de passe incorrect. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The overall scan could not be finished because the disk could not be read. Only the partitions found until then are listed.</source>
        <translation>L&apos;analyse complète n&apos;a pas pu aboutir car le disque n&apos;a pas pu être lu. Seules les partitions trouvées jusque-là sont affichées.</translation>
    </message>
    <message>
        <source>Are you sure you want to stop scanning?</source>
        <translation>Voulez-vous vraiment arrêter l&apos;analyse ?</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Please select a partition</source>
        <translation>Veuillez sélectionner une partition</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find your partition?</source>
        <translation>Vous ne trouvez pas votre partition ?</translation>
    </message>
    <message>
        <source>Try Overall Scan your partitions</source>
        <translation>Lancez une analyse complète des partitions</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Résultat de l&apos;analyse précédente</translation>
    </message>
    <message>
        <source>Failed to load the image file, the program will go back to Home.</source>
        <translation>Échec du chargement du fichier image, le programme va revenir à l&apos;écran d&apos;accueil.</translation>
    </message>
    <message>
        <source>The disk is encrypted. The program will go back to Home.</source>
        <translation>Le disque est chiffré. Le programme va revenir à l&apos;écran d&apos;accueil.</translation>
    </message>
    <message>
        <source>No partition found, a deep scan will be performed.</source>
        <translation>Aucune partition trouvée, une analyse approfondie va être effectuée.</translation>
    </message>
    <message>
        <source>No partition was found on this disk.</source>
        <translation>Aucune partition n&apos;a été trouvée sur ce disque.</translation>
    </message>
    <message>
        <source>The system settings cannot be opened on this computer.</source>
        <translation>Impossible d’ouvrir les réglages du système sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Allow Fennick to Get Full Access on your Mac to scan your lost files</source>
        <translation>Autorisez Fennick à accéder entièrement à votre Mac pour rechercher vos fichiers perdus</translation>
    </message>
    <message>
        <source>Step1 Go to Systme Preferences&gt;Security&amp;Privacy&gt;General. </source>
        <translation>Étape 1 Ouvrez Préférences Système &gt; Sécurité et confidentialité &gt; Général.</translation>
    </message>
    <message>
        <source>Step2 &quot;Click the lock to make changes&quot;  amd enter Username and password to unlock.</source>
        <translation>Étape 2 Cliquez sur « Cliquez sur le cadenas pour apporter des modifications » et saisissez votre nom d’utilisateur et votre mot de passe.</translation>
    </message>
    <message>
        <source>Step3 Click &quot;Allow&quot; to get full access on your Mac to scan lost files. </source>
        <translation>Étape 3 Cliquez sur « Autoriser » pour donner à Fennick un accès complet et rechercher les fichiers perdus.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Startup disk is not accessible on &quot;macOS High Sierra&quot;. To run data recovery on &quot;macOS High Sierra&quot; please &quot;disable System Integrity Protection&quot; first.</source>
        <translation>Le disque de démarrage n’est pas accessible sous « macOS High Sierra ». Pour récupérer des données sous « macOS High Sierra », veuillez d’abord « désactiver la protection de l’intégrité du système ».</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 1 Reboot the Mac and hold down &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Étape 1 Redémarrez le Mac et maintenez enfoncées les touches &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;« Commande+R »&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; dès que vous entendez le son de démarrage : OS X démarre alors en mode de récupération.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 2 When the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; screen appears, pull down the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; menu at the top of the screen instead, and choose &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Étape 2 Lorsque l’écran &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;« Utilitaires OS X »&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; apparaît, ouvrez plutôt le menu &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;« Utilitaires »&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; en haut de l’écran et choisissez &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;« Terminal »&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 3 In the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; window, type in &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; and press &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; then restart your Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Étape 3 Dans la fenêtre &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;« Terminal »&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;, tapez &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;« csrutil disable »&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;, appuyez sur &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;« Entrée »&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; puis redémarrez votre Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. It needs to restart your Mac in the setup process, please take a picture of these steps first.                                                                                                                                    </source>
        <translation>1. Votre Mac devra redémarrer pendant l’opération : prenez d’abord ces étapes en photo.                                                                                                                                    </translation>
    </message>
    <message>
        <source>&lt;p&gt;2. If your Mac failed to enter Recovery mode, please refer to &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple&apos;s Official Guide&lt;/span&gt;&lt;/a&gt; for macOS Recovery.&lt;/p&gt;</source>
        <translation>&lt;p&gt;2. Si votre Mac ne parvient pas à démarrer en mode de récupération, consultez le &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;guide officiel d’Apple&lt;/span&gt;&lt;/a&gt; sur la récupération macOS.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>No Items!</source>
        <translation>Aucun élément !</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>Aucun élément correspondant trouvé ! Veuillez réinitialiser le filtre.</translation>
    </message>
    <message>
        <source>Files View</source>
        <translation>Vue fichiers</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>Vue arborescente</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Found: %1 file(s)</source>
        <translation>Trouvé(s) : %1 fichier(s)</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found.</source>
        <translation>%1 dans %2 fichier(s) trouvé(s).</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found. %3 in %4 file(s) selected.</source>
        <translation>%1 dans %2 fichier(s) trouvé(s). %3 dans %4 fichier(s) sélectionné(s).</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Analyse terminée, %1 fichiers perdus (%2) ont été trouvés.</translation>
    </message>
    <message>
        <source>Scan completed, no files have been found.</source>
        <translation>Analyse terminée, aucun fichier n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>The disk image could not be opened, so it cannot be scanned.</source>
        <translation>L&apos;image disque n&apos;a pas pu être ouverte, elle ne peut donc pas être analysée.</translation>
    </message>
    <message>
        <source>The partition could not be read, so it cannot be scanned again.</source>
        <translation>La partition n&apos;a pas pu être lue, elle ne peut donc pas être analysée à nouveau.</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Trouvé(s) : 0 fichier(s)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 Ko dans 0 fichier(s) trouvé(s).</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?</source>
        <translation>L&apos;analyse ne pourra pas être reprise. Voulez-vous vraiment arrêter l&apos;analyse maintenant ?</translation>
    </message>
    <message>
        <source>Organizing files and folders, please wait...</source>
        <translation>Organisation des fichiers et dossiers, veuillez patienter...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Insert a USB or Hard Disk to create a Bootable media drive, then start up your crash Mac with this Bootable media drive.</source>
        <translation>Insérez une clé USB ou un disque dur pour créer un support de démarrage, puis démarrez votre Mac en panne avec ce support.</translation>
    </message>
    <message>
        <source>Are you sure to cancel the process?</source>
        <translation>Voulez-vous vraiment annuler l&apos;opération ?</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>Lecteur USB</translation>
    </message>
    <message>
        <source>Please connect a USB flash drive</source>
        <translation>Veuillez connecter une clé USB</translation>
    </message>
    <message>
        <source>Drive to erase: %1</source>
        <translation>Lecteur à effacer : %1</translation>
    </message>
    <message>
        <source>The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list of drives and choose again.</source>
        <translation>Le lecteur %1 n&apos;est plus celui de la liste. Rien n&apos;a été effacé. Vérifiez la liste des lecteurs et choisissez à nouveau.</translation>
    </message>
    <message>
        <source>Please insert CD or DVD</source>
        <translation>Veuillez insérer un CD ou un DVD</translation>
    </message>
    <message>
        <source>This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the selected drive. It&apos;s highly recommended that you back up your data before doing this operation. Are you sure to continue formatting this drive now?</source>
        <translation>Cette opération va formater et effacer votre clé USB ou disque dur. Le formatage efface toutes les données du lecteur choisi. Il est vivement conseillé de sauvegarder vos données avant. Voulez-vous formater ce lecteur maintenant ?</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formater</translation>
    </message>
    <message>
        <source>Format USB flash drive</source>
        <translation>Formater la clé USB</translation>
    </message>
    <message>
        <source>Fennick can not write to this drive, please check your drive.</source>
        <translation>Fennick ne peut pas écrire sur ce lecteur, veuillez le vérifier.</translation>
    </message>
    <message>
        <source>Format CD/DVD</source>
        <translation>Formater le CD/DVD</translation>
    </message>
    <message>
        <source>Formatting CD/DVD</source>
        <translation>Formatage du CD/DVD</translation>
    </message>
    <message>
        <source>Formatting USB flash drive...</source>
        <translation>Formatage de la clé USB...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject CD/DVD...</source>
        <translation>Création du support de démarrage, n&apos;éjectez pas le CD/DVD...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject USB flash drive...</source>
        <translation>Création du support de démarrage, ne retirez pas la clé USB...</translation>
    </message>
    <message>
        <source>Downloading bootable media files...</source>
        <translation>Téléchargement des fichiers du support de démarrage...</translation>
    </message>
    <message>
        <source>Bootable CD/DVD flash drive is created successfully!</source>
        <translation>Le CD/DVD de démarrage a été créé avec succès !</translation>
    </message>
    <message>
        <source>Bootable USB flash drive is created successfully!</source>
        <translation>La clé USB de démarrage a été créée avec succès !</translation>
    </message>
    <message>
        <source>Steps to restart your crashed Mac:
1. Connect USB drive to your crashed Mac.
2. Press and hold the Option key when restarting Mac.
3. Select Fennick bootable media drive when it appears .</source>
        <translation>Pour redémarrer votre Mac en panne :
1. Branchez la clé USB sur le Mac en panne.
2. Maintenez la touche Option enfoncée au redémarrage.
3. Choisissez le support de démarrage Fennick dès qu&apos;il apparaît.</translation>
    </message>
    <message>
        <source>Not enough space,please clean up your disk and retry.</source>
        <translation>Espace insuffisant, veuillez libérer de la place sur le disque et réessayer.</translation>
    </message>
    <message>
        <source>Downloading bootable media files failed. Please check your internet connection and retry.</source>
        <translation>Échec du téléchargement des fichiers du support de démarrage. Vérifiez votre connexion Internet et réessayez.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another CD/DVD.</source>
        <translation>Échec du formatage ! Réessayez ou utilisez un autre CD/DVD.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another USB flash drive.</source>
        <translation>Échec du formatage ! Réessayez ou utilisez une autre clé USB.</translation>
    </message>
    <message>
        <source>The disk information is being refreshed</source>
        <translation>Actualisation des informations du disque</translation>
    </message>
    <message>
        <source>Create a bootable drive to recover data from the crashed Mac OSX.</source>
        <translation>Créez un support de démarrage pour récupérer les données d&apos;un Mac OS X en panne.</translation>
    </message>
    <message>
        <source>Please select a USB device to create a bootable Media drive</source>
        <translation>Choisissez un périphérique USB pour créer le support de démarrage</translation>
    </message>
    <message>
        <source>Create USB bootable drive</source>
        <translation>Créer une clé USB de démarrage</translation>
    </message>
    <message>
        <source>Create CD/DVD bootable drive</source>
        <translation>Créer un CD/DVD de démarrage</translation>
    </message>
    <message>
        <source>Bootable drive:</source>
        <translation>Support de démarrage :</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Remarque :</translation>
    </message>
    <message>
        <source>1.All the data in the selected drive will be erased after it is formatted.
2.USB flash drive with at least 64GB is recommended to create bootable drive.</source>
        <translation>1. Toutes les données du lecteur choisi seront effacées au formatage.
2. Une clé USB d&apos;au moins 64 Go est recommandée.</translation>
    </message>
    <message>
        <source>Select a bootable drive</source>
        <translation>Choisir le lecteur</translation>
    </message>
    <message>
        <source>Download Bootable Media Files</source>
        <translation>Télécharger les fichiers</translation>
    </message>
    <message>
        <source>Create bootable drive</source>
        <translation>Créer le support</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>%1 item(s), %2</source>
        <translation>%1 élément(s), %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>Fichiers perdus introuvables ? Essayez</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>la récupération complète</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>Recherche en cours, veuillez patienter...</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Récupérer</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Not enough space, please change another partition!</source>
        <translation>Espace insuffisant, veuillez choisir une autre partition !</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Nom du nouveau dossier :</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created (%2).</source>
        <translation>Le dossier «&#xa0;%1&#xa0;» n&apos;a pas pu être créé (%2).</translation>
    </message>
    <message>
        <source>A folder name cannot be made of dots only or contain &quot;/&quot;.</source>
        <translation>Un nom de dossier ne peut pas être composé uniquement de points ni contenir &quot;/&quot;.</translation>
    </message>
    <message>
        <source>Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files you want to recover. Are you sure to save the data there?</source>
        <translation>Fennick ne peut pas déterminer si ce dossier se trouve sur le disque analysé. Y enregistrer risque d&apos;écraser les fichiers que vous voulez récupérer. Voulez-vous vraiment y enregistrer les données ?</translation>
    </message>
    <message>
        <source>Fennick cannot tell which user is signed in, so it cannot save files for you. Start Fennick from your own desktop session.</source>
        <translation>Fennick ne peut pas déterminer quel utilisateur est connecté et ne peut donc pas enregistrer de fichiers pour vous. Lancez Fennick depuis votre propre session de bureau.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.</source>
        <translation>Le volume n&apos;a pas pu être lu : il contient %1, et Fennick ne lit que FAT, exFAT, NTFS, HFS+ et APFS.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds no file system that Fennick reads (FAT, exFAT, NTFS, HFS+ or APFS).</source>
        <translation>Le volume n&apos;a pas pu être lu : il ne contient aucun système de fichiers que Fennick lit (FAT, exFAT, NTFS, HFS+ ou APFS).</translation>
    </message>
    <message>
        <source>The volume could not be read: its device could not be opened.</source>
        <translation>Le volume n&apos;a pas pu être lu : son périphérique n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>The volume could not be read: reading from its device failed.</source>
        <translation>Le volume n&apos;a pas pu être lu : la lecture du périphérique a échoué.</translation>
    </message>
    <message>
        <source>The volume could not be read: its file system is damaged.</source>
        <translation>Le volume n&apos;a pas pu être lu : son système de fichiers est endommagé.</translation>
    </message>
    <message>
        <source>The volume could not be read: it is encrypted.</source>
        <translation>Le volume n&apos;a pas pu être lu : il est chiffré.</translation>
    </message>
    <message>
        <source>The volume could not be read (error %1).</source>
        <translation>Le volume n&apos;a pas pu être lu (erreur %1).</translation>
    </message>
    <message>
        <source>Deep Scan can still find files by their contents, on any file system.</source>
        <translation>L&apos;analyse approfondie peut encore retrouver des fichiers d&apos;après leur contenu, sur tout système de fichiers.</translation>
    </message>
    <message>
        <source>Deep Scan only</source>
        <translation>Analyse approfondie seule</translation>
    </message>
    <message>
        <source>%1 – Deep Scan only</source>
        <translation>%1 – analyse approfondie seule</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>Analyse approfondie</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Permission denied</source>
        <translation>Autorisation refusée</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>Le disque est en lecture seule</translation>
    </message>
    <message>
        <source>Not enough space on the disk</source>
        <translation>Espace insuffisant sur le disque</translation>
    </message>
    <message>
        <source>The disk could not be read or written</source>
        <translation>Le disque n&apos;a pas pu être lu ou écrit</translation>
    </message>
    <message>
        <source>No such file or folder</source>
        <translation>Fichier ou dossier introuvable</translation>
    </message>
    <message>
        <source>The file is too large for this disk</source>
        <translation>Le fichier est trop volumineux pour ce disque</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>Le nom est trop long</translation>
    </message>
    <message>
        <source>The device is not connected</source>
        <translation>L&apos;appareil n&apos;est pas connecté</translation>
    </message>
    <message>
        <source>A file or folder of that name already exists</source>
        <translation>Un fichier ou un dossier portant ce nom existe déjà</translation>
    </message>
</context>
</TS>
