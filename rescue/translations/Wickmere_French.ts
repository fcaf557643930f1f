<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>Calcul en cours...</translation>
    </message>
    <message>
        <source>Remaining Time: %1</source>
        <translation>Temps restant : %1</translation>
    </message>
    <message>
        <source>Copying files to (%1): %2</source>
        <translation>Copie des fichiers vers (%1) : %2</translation>
    </message>
    <message>
        <source>Your data might not be copied completely, are you sure to stop the copying process?</source>
        <translation>Vos données risquent de ne pas être entièrement copiées. Voulez-vous vraiment arrêter la copie ?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>The destination disk is full. The copy has stopped; the files copied so far are kept on it.</source>
        <translation>Le disque de destination est plein. La copie est arrêtée ; les fichiers déjà copiés y restent.</translation>
    </message>
    <message>
        <source>The copy was stopped. The files copied so far are kept on the destination.</source>
        <translation>La copie a été arrêtée. Les fichiers déjà copiés restent sur la destination.</translation>
    </message>
    <message numerus="yes">
        <source>The copy has ended, but %n file(s) could not be copied.</source>
        <translation>
            <numerusform>La copie est terminée, mais %n fichier n&apos;a pas pu être copié.</numerusform>
            <numerusform>La copie est terminée, mais %n fichiers n&apos;ont pas pu être copiés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy file completed!</source>
        <translation>Copie terminée !</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be copied.</source>
        <translation>
            <numerusform>%n fichier n&apos;a pas pu être copié.</numerusform>
            <numerusform>%n fichiers n&apos;ont pas pu être copiés.</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The destination storage device has been removed! Please check and connect the storage device then try again.</source>
        <translation>Le périphérique de stockage de destination a été retiré ! Vérifiez-le et reconnectez-le, puis réessayez.</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Select File to Copy:</source>
        <translation>Fichiers à copier :</translation>
    </message>
    <message>
        <source>Select Destination Disk:</source>
        <translation>Disque de destination :</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; Available, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; Total</source>
        <translation>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; disponibles, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; au total</translation>
    </message>
    <message>
        <source>Your drive may be damaged and Fennick can not write to this drive, please change another one and retry.</source>
        <translation>Votre disque est peut-être endommagé et Fennick ne peut pas y écrire. Choisissez-en un autre et réessayez.</translation>
    </message>
    <message>
        <source>Calculating files size...</source>
        <translation>Calcul de la taille des fichiers...</translation>
    </message>
    <message>
        <source>Fennick</source>
        <translation>Fennick</translation>
    </message>
    <message>
        <source> at </source>
        <translation> à </translation>
    </message>
    <message>
        <source>No enough space, please select other Hard Disk or USB flash drive.</source>
        <translation>Espace insuffisant. Choisissez un autre disque dur ou une autre clé USB.</translation>
    </message>
    <message>
        <source>Your computer will restart if you exit the program. Are you sure you want to exit?</source>
        <translation>Votre ordinateur redémarrera si vous quittez le programme. Voulez-vous vraiment quitter ?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
</context>
</TS>
