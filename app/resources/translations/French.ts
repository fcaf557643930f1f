<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>Les fichiers récupérés n’ont pas pu être attribués à votre compte utilisateur. Il vous faudra peut-être les droits d’administrateur pour ouvrir « %1 ».</translation>
    </message>
    <message>
        <source>No Items!</source>
        <translation>Aucun élément !</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>Aucun élément correspondant ! Veuillez réinitialiser le filtre.</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Analyse terminée : %1 fichiers manquants (%2) ont été trouvés.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Conteneur(%1)</translation>
    </message>
</context>
<!-- Unreadable sectors: the closing message of a save and the end of a scan -->
<context>
    <name>QObject</name>
    <message>
        <source>Saved with unreadable parts (filled with zeros): %1.</source>
        <translation>Enregistrés avec des parties illisibles (remplies de zéros) : %1.</translation>
    </message>
    <message>
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>Secteurs illisibles : %1. Les fichiers qui s'y trouvent sont peut-être incomplets.</translation>
    </message>
</context>
<!-- The help menu's notices -->
<context>
    <name>QObject</name>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Impossible d'envoyer des commentaires d'ici : le programme de commentaires n'est pas disponible sur cet ordinateur.</translation>
    </message>
</context>
<!-- The widget kit's notices and forms -->
<context>
    <name>QObject</name>
    <message>
        <source>Files saving location: </source>
        <translation>Emplacement d'enregistrement des fichiers : </translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erreur !</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>Le disque n'est pas connecté, veuillez vous assurer que le périphérique est connecté ! Ou sélectionnez un autre périphérique externe.</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it's connected!</source>
        <translation>Le disque n'est pas connecté, veuillez vérifier qu'il est bien connecté !</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it's connected!&lt;span style = 'color:#ff7e17;'&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>Le disque n'est pas connecté, veuillez vous assurer qu'il est connecté !&lt;span style = 'color:#ff7e17;'&gt;Remarque :&lt;/span&gt;Le programme va revenir à l'écran d'accueil.</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>Analyse terminée !</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>Si certains fichiers n'ont pas été trouvés, récupérez d'abord ceux qui l'ont été, puis activez la récupération complète.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>Vous ne trouvez pas vos fichiers perdus ? Sélectionnez le mode de récupération complète et réessayez.</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>Si certains fichiers n'ont pas été trouvés, récupérez d'abord ceux qui l'ont été, puis activez l'analyse approfondie.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>Vous ne trouvez pas vos fichiers perdus ? Activez l'analyse approfondie et réessayez.</translation>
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
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Recherche en cours, veuillez patienter...</translation>
    </message>
</context>
<!-- The location page's Start and the lost-partition search -->
<context>
    <name>QObject</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>Impossible d'ouvrir « %1 » : cet emplacement est introuvable ou illisible. Veuillez choisir un autre emplacement.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Échec de la lecture du disque, le programme va revenir à l'écran d'accueil.</translation>
    </message>
</context>
<!-- The selection cards, the month calendar, the check-box cards and the folder chooser -->
<context>
    <name>QObject</name>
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
        <translation>Fichiers image courants, comme les photos d'appareil photo.</translation>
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
        <translation>Fichiers d'archive courants, comme ZIP, RAR, SIT, ISO, etc.</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>Autres données utiles.</translation>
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
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>Lecteur USB</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Disque local</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>Disque local</translation>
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
</context>
</TS>
