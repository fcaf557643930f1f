<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>Los archivos recuperados no se han podido asignar a su cuenta de usuario. Es posible que necesite derechos de administrador para abrir «%1».</translation>
    </message>
    <message>
        <source>No Items!</source>
        <translation>¡No hay elementos!</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>¡No se encontraron elementos coincidentes! Restablezca el filtro.</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Análisis completado: se encontraron %1 archivos perdidos (%2).</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Contenedor(%1)</translation>
    </message>
</context>
<!-- Unreadable sectors: the closing message of a save and the end of a scan -->
<context>
    <name>QObject</name>
    <message>
        <source>Saved with unreadable parts (filled with zeros): %1.</source>
        <translation>Guardados con partes ilegibles (rellenadas con ceros): %1.</translation>
    </message>
    <message>
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>Sectores que no se pudieron leer: %1. Los archivos almacenados en ellos pueden estar incompletos.</translation>
    </message>
</context>
<!-- The help menu's notices -->
<context>
    <name>QObject</name>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>No se pueden enviar comentarios desde aquí: el programa de comentarios no está disponible en este ordenador.</translation>
    </message>
</context>
<!-- The widget kit's notices and forms -->
<context>
    <name>QObject</name>
    <message>
        <source>Files saving location: </source>
        <translation>Ubicación de guardado de los archivos: </translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>¡Error!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>El disco no está conectado, ¡asegúrese de que el dispositivo esté conectado! O seleccione otro dispositivo externo.</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it's connected!</source>
        <translation>El disco no está conectado, ¡compruebe que esté conectado!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it's connected!&lt;span style = 'color:#ff7e17;'&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>El disco no está conectado, ¡asegúrese de que esté conectado!&lt;span style = 'color:#ff7e17;'&gt;Nota:&lt;/span&gt;El programa volverá a la pantalla de inicio.</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>¡Análisis completado!</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>Si no se encontraron algunos archivos, recupere primero los encontrados y luego active la Recuperación completa.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>¿No encuentra sus archivos perdidos? Seleccione el modo Recuperación completa e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>Si no se encontraron algunos archivos, recupere primero los encontrados y luego active el Análisis profundo.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>¿No encuentra sus archivos perdidos? Active el Análisis profundo e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>No files found!</source>
        <translation>¡No se encontraron archivos!</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>¡Enhorabuena! ¡Recuperación de archivos completada!</translation>
    </message>
    <message>
        <source> at </source>
        <translation> a las </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>KpMessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CComDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Buscando, espere por favor...</translation>
    </message>
</context>
<!-- The location page's Start and the lost-partition search -->
<context>
    <name>QObject</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>No se puede abrir &quot;%1&quot;: la ubicación no existe o no se puede leer. Elija otra ubicación.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>No se pudo leer el disco, el programa volverá a la pantalla de inicio.</translation>
    </message>
</context>
<!-- The selection cards, the month calendar, the check-box cards and the folder chooser -->
<context>
    <name>QObject</name>
    <message>
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>Mis documentos</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papelera</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Mi PC</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 libres de %2</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Disco local</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>Introducir ruta</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Recomendado</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Archivos de audio</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivos comprimidos</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>Otros archivos</translation>
    </message>
    <message>
        <source>Common image files, such as camera photos.</source>
        <translation>Archivos de imagen comunes, como fotos de cámara.</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>Archivos de audio comunes, como MP3, WMA, M4A, WAV, etc.</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>Archivos de vídeo comunes, como AVI, MOV, MP4, M4V, etc.</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>Archivos de documentos comunes, como Keynote, Numbers, Pages, etc.</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>Archivos comprimidos comunes, como ZIP, RAR, SIT, ISO, etc.</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>Otros datos útiles.</translation>
    </message>
</context>
<context>
    <name>CCalendarWidget</name>
    <message>
        <source>January</source>
        <translation>enero</translation>
    </message>
    <message>
        <source>February</source>
        <translation>febrero</translation>
    </message>
    <message>
        <source>March</source>
        <translation>marzo</translation>
    </message>
    <message>
        <source>April</source>
        <translation>abril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mayo</translation>
    </message>
    <message>
        <source>June</source>
        <translation>junio</translation>
    </message>
    <message>
        <source>July</source>
        <translation>julio</translation>
    </message>
    <message>
        <source>August</source>
        <translation>agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>septiembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>octubre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>noviembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>diciembre</translation>
    </message>
</context>
<context>
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>Unidad USB</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Disco local</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>Disco local</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceInfo</name>
    <message>
        <source>USB Drive</source>
        <translation>Unidad USB</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 libres de %2</translation>
    </message>
</context>
</TS>
