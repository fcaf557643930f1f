<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Unable to preview. The file size exceeds the allowable limit.</source>
        <translation>No se puede visualizar. El tamaño del archivo excede el límite permitido.</translation>
    </message>
    <message>
        <source>This file type is not supported to preview.</source>
        <translation>Este tipo de archivo no es compatible con pre-visualización.</translation>
    </message>
    <message>
        <source>Unable to preview. The file may be corrupted!</source>
        <translation>No se puede visualizar. ¡El archivo puede estar dañado!</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Recover complete.</source>
        <translation>Recuperación completada.</translation>
    </message>
</context>
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Dialog</source>
        <translation>Cuadro de diálogo</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>¡Recupere sus archivos perdidos &amp; eliminados con la mayor tasa de recuperación!</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Nota: no actualice el programa durante un análisis, ya que el resultado no se guardará.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>¡Recupere sus archivos perdidos &amp; eliminados con la mayor tasa de recuperación!</translation>
    </message>
    <message>
        <source>Version: 4.0.0</source>
        <translation>Versión: 4.0.0</translation>
    </message>
    <message>
        <source>Support: </source>
        <translation>Soporte: </translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>Web: </translation>
    </message>
    <message>
        <source>Copyright © 2026 Ostrel Software. All rights reserved.</source>
        <translation>Copyright © 2026 Ostrel Software. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Versión: </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ostrel makes careful, easy-to-use tools that bring back lost photos, documents and memories from computers, disks and memory cards.</source>
        <translation>Ostrel crea herramientas cuidadosas y fáciles de usar que recuperan fotos, documentos y recuerdos perdidos de ordenadores, discos y tarjetas de memoria.</translation>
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
        <translation>Recuperación de archivos eliminados</translation>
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
    <name>CCheckBoxWidget</name>
    <message>
        <source>CCheckBoxWidget</source>
        <translation>CCheckBoxWidget</translation>
    </message>
    <message>
        <source>All iTunes Data</source>
        <translation>Todos los datos de iTunes</translation>
    </message>
</context>
<context>
    <name>CComDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>CComDialog</source>
        <translation>CComDialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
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
        <translation>y</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
</context>
<context>
    <name>CDeepScanTableViewList</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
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
        <translation>468.23GB</translation>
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
        <translation>Disco duro</translation>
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
        <translation>Tamaño</translation>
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
        <translation>Conecte un dispositivo externo al ordenador</translation>
    </message>
    <message>
        <source>img</source>
        <translation>img</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Memoria USB</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Cámara digital</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Videocámara</translation>
    </message>
    <message>
        <source>MemoryCard</source>
        <translation>Tarjeta de memoria</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>Reproductor MP3/MP4</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Tarjeta SD</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>Tarjeta CF/XD/MMC</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Más dispositivos</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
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
        <translation>¿Seguro que desea salir del programa?</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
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
        <translation>title</translation>
    </message>
    <message>
        <source>subtitle</source>
        <translation>subtitle</translation>
    </message>
</context>
<context>
    <name>CGetFullAccessWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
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
        <translation>Seleccione un idioma</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>CMacPreviewObj</name>
    <message>
        <source>Select a partition to save the recovered files. You are recommended to use an external device to save the recovered files.</source>
        <translation>Seleccione una partición para guardar los archivos recuperados. Se recomienda usar un dispositivo externo para guardar los archivos recuperados.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>The folder %1 could not be created: %2</source>
        <translation>No se pudo crear la carpeta %1: %2</translation>
    </message>
    <message>
        <source>The file is no longer available.</source>
        <translation>El archivo ya no está disponible.</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>No se pudo crear %1: %2</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>No se pudo copiar %1: %2</translation>
    </message>
    <message>
        <source>Only part of %1 was read.</source>
        <translation>Solo se leyó una parte de %1.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>The size of %1 is not valid.</source>
        <translation>El tamaño de %1 no es válido.</translation>
    </message>
    <message>
        <source>Not enough memory to save %1.</source>
        <translation>No hay memoria suficiente para guardar %1.</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>No se pudo leer %1.</translation>
    </message>
    <message>
        <source>The file could not be recovered: %1</source>
        <translation>No se pudo recuperar el archivo: %1</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>¡Enhorabuena! ¡Recuperación de archivos completada!</translation>
    </message>
</context>
<context>
    <name>CNoPermissionWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>Disco local</translation>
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
        <translation>tamaño</translation>
    </message>
    <message>
        <source>file System</source>
        <translation>sistema de archivos</translation>
    </message>
    <message>
        <source>Recommend</source>
        <translation>Recomendado</translation>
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
        <translation>Cancelando. Espere.</translation>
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
        <translation>label file name</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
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
        <translation>Analizando la partición...</translation>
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
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Resultado del análisis anterior</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Enter File Name or Path here</source>
        <translation>Nombre de archivo o ruta</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>¿No encuentra los archivos perdidos? Pruebe</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>el Análisis profundo</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>la Recuperación completa</translation>
    </message>
    <message>
        <source>Note: You can double click to preview and recover files one by one when the scan is paused.</source>
        <translation>Nota: con el análisis en pausa, haga doble clic para previsualizar y recuperar los archivos uno a uno.</translation>
    </message>
    <message>
        <source>To recover files in batch, please firstly stop the scan.</source>
        <translation>Para recuperar archivos en lote, detenga primero el análisis.</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analizando...</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Encontrados: 0 archivo(s)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 KB en 0 archivo(s) encontrados.</translation>
    </message>
    <message>
        <source>Remaining Time: </source>
        <translation>Tiempo restante: </translation>
    </message>
    <message>
        <source>Cannot find lost files? Go back to</source>
        <translation>¿No encuentra los archivos perdidos? Vuelva al</translation>
    </message>
    <message>
        <source>Deep Scan Result</source>
        <translation>resultado del Análisis profundo</translation>
    </message>
    <message>
        <source>Enter File Name</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>The previous preview is still being stopped. Please try again in a moment.</source>
        <translation>La vista previa anterior todavía se está deteniendo. Inténtelo de nuevo en un momento.</translation>
    </message>
    <message>
        <source>The preview application could not be started.</source>
        <translation>No se pudo iniciar la aplicación de vista previa.</translation>
    </message>
    <message>
        <source>There is not enough memory to preview this file.</source>
        <translation>No hay memoria suficiente para la vista previa de este archivo.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: no folder for its temporary copy could be created.</source>
        <translation>No se puede previsualizar: no se pudo crear la carpeta de la copia temporal.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: its temporary copy could not be made.</source>
        <translation>No se puede previsualizar: no se pudo crear la copia temporal.</translation>
    </message>
    <message>
        <source>Stopping the previous preview, please wait...</source>
        <translation>Deteniendo la vista previa anterior, espere...</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source> at </source>
        <translation> a las </translation>
    </message>
    <message>
        <source>Select a partition to save the recovered files. An external device is recommended.</source>
        <translation>Seleccione una partición para guardar los archivos recuperados. Se recomienda un dispositivo externo.</translation>
    </message>
    <message>
        <source>Stopping the recovery, please wait...</source>
        <translation>Deteniendo la recuperación, espere...</translation>
    </message>
    <message>
        <source>Files recovery ended.</source>
        <translation>La recuperación de archivos ha finalizado.</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>¡Enhorabuena! ¡Recuperación de archivos completada!</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Buscando, espere por favor...</translation>
    </message>
    <message>
        <source>NotFoundOrNoItemView</source>
        <translation>NotFoundOrNoItemView</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Buscando</translation>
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
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>External Removable Devices (x)</source>
        <translation>Dispositivos extraíbles externos (x)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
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
        <translation>fecha de modificación del archivo</translation>
    </message>
    <message>
        <source>All data</source>
        <translation>Todas las fechas</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>The recent week</source>
        <translation>Últimos 7 días</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>Personalizado</translation>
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
        <translation>Seleccione el tipo de archivo</translation>
    </message>
    <message>
        <source>  All File Types</source>
        <translation>  Todos los tipos de archivo</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Analizar</translation>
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
        <translation>Seleccione una ubicación para empezar a buscar datos</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>Common Location</source>
        <translation>Ubicaciones comunes</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>Disco duro</translation>
    </message>
    <message>
        <source>External Removable Device</source>
        <translation>Dispositivo extraíble externo</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Recuperación tras fallo del sistema</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Recupere datos de un ordenador que no arranca</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Disco virtual</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Especificar una ubicación</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</source>
        <translation>Formatos compatibles: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</translation>
    </message>
</context>
<context>
    <name>CSelectLostPartitionView</name>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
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
        <translation>Archivos eliminados por error</translation>
    </message>
    <message>
        <source>Deleted files by &apos;Command + Delete&apos;</source>
        <translation>Archivos eliminados con &apos;Comando + Eliminar&apos;</translation>
    </message>
    <message>
        <source>Power failures</source>
        <translation>Cortes de luz</translation>
    </message>
    <message>
        <source>Emptied Trash</source>
        <translation>Papelera vaciada</translation>
    </message>
    <message>
        <source>Formatted Hard Disk</source>
        <translation>Disco duro formateado</translation>
    </message>
    <message>
        <source>Deleted partition</source>
        <translation>Partición eliminada</translation>
    </message>
    <message>
        <source>Hidden partition</source>
        <translation>Partición oculta</translation>
    </message>
    <message>
        <source>Lost partition</source>
        <translation>Partición perdida</translation>
    </message>
    <message>
        <source>Resized partition</source>
        <translation>Partición redimensionada</translation>
    </message>
    <message>
        <source>USB flash drive </source>
        <translation>Memoria USB </translation>
    </message>
    <message>
        <source>Memory card </source>
        <translation>Tarjeta de memoria </translation>
    </message>
    <message>
        <source>External hard drive </source>
        <translation>Disco duro externo </translation>
    </message>
    <message>
        <source>More external device </source>
        <translation>Otros dispositivos externos </translation>
    </message>
    <message>
        <source>All data lost scenarios</source>
        <translation>Cualquier situación de pérdida de datos</translation>
    </message>
</context>
<context>
    <name>CustomStandardItemModel</name>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation>Fecha de creación</translation>
    </message>
    <message>
        <source>Modified Date</source>
        <translation>Fecha de modificación</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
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
        <translation>Introducir ruta:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>EngineWords</name>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Unformatted</source>
        <translation>Sin formato</translation>
    </message>
    <message>
        <source>Virtual Disk Drives</source>
        <translation>Discos virtuales</translation>
    </message>
    <message>
        <source>Partition%1</source>
        <translation>Partición%1</translation>
    </message>
    <message>
        <source>UnKnown Disk</source>
        <translation>Disco desconocido</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <translation>Imagen de disco</translation>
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
    <message>
        <source>KpMessageBox</source>
        <translation>KpMessageBox</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>KpPreviewView</name>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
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
        <translation>0%</translation>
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
        <translation>Los archivos recuperados no se pudieron asignar a su cuenta de usuario. Es posible que necesite derechos de administrador para abrir &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Contenedor(%1)</translation>
    </message>
    <message numerus="yes">
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>
            <numerusform>Sector que no se pudo leer: %1. Los archivos almacenados en él pueden estar incompletos.</numerusform>
            <numerusform>Sectores que no se pudieron leer: %1. Los archivos almacenados en ellos pueden estar incompletos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>No se pueden enviar comentarios desde aquí: el programa de comentarios no está disponible en este ordenador.</translation>
    </message>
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
        <source>The disk is unconnected, please check and make sure it&apos;s connected!</source>
        <translation>El disco no está conectado, ¡compruebe que esté conectado!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>El disco no está conectado, ¡asegúrese de que esté conectado!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Nota:&lt;/span&gt;El programa volverá a la pantalla de inicio.</translation>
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
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>No se puede abrir &quot;%1&quot;: la ubicación no existe o no se puede leer. Elija otra ubicación.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>No se pudo leer el disco, el programa volverá a la pantalla de inicio.</translation>
    </message>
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
    <message>
        <source>Checking for update now, please wait...</source>
        <translation>Buscando actualizaciones, espere...</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Nota: no actualice el programa durante un análisis, ya que el resultado no se guardará.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>No update is available.</source>
        <translation>No hay ninguna actualización disponible.</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please try again later.</source>
        <translation>No se pudo buscar actualizaciones. Inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>Recuperación de archivos eliminados</translation>
    </message>
    <message>
        <source>Trash Recovery</source>
        <translation>Recuperación de la Papelera</translation>
    </message>
    <message>
        <source>Formatted Disk Recovery</source>
        <translation>Recuperación de disco formateado</translation>
    </message>
    <message>
        <source>Lost Partition Recovery</source>
        <translation>Recuperación de partición perdida</translation>
    </message>
    <message>
        <source>External Device Recovery</source>
        <translation>Recuperación de dispositivo externo</translation>
    </message>
    <message>
        <source>All-Round Recovery</source>
        <translation>Recuperación completa</translation>
    </message>
    <message>
        <source>&amp;nbsp;&amp;nbsp;&amp;nbsp;</source>
        <translation>&amp;nbsp;&amp;nbsp;&amp;nbsp;</translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</source>
        <translation>La protección del sistema impide leer estos volúmenes; se omite su Papelera: %1</translation>
    </message>
    <message>
        <source>Unable to scan, the disk is encrypted.</source>
        <translation>No se puede analizar: el disco está cifrado.</translation>
    </message>
    <message>
        <source>No partition is selected. Please choose a location to scan.</source>
        <translation>No hay ninguna partición seleccionada. Elija una ubicación para analizar.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</source>
        <translation>Si sale ahora, el análisis no se podrá reanudar. ¿Seguro que desea volver a la pantalla de inicio?</translation>
    </message>
    <message>
        <source>The scan result will not be saved if you exit now. Are you sure you want to exit?</source>
        <translation>Si sale ahora, el resultado del análisis no se guardará. ¿Seguro que desea salir?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </source>
        <translation>Si sale ahora, la creación no se podrá reanudar. ¿Seguro que desea volver a la pantalla de inicio? </translation>
    </message>
    <message>
        <source>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</source>
        <translation>Para no dañar la unidad USB, ahora no se puede cancelar ni volver a la pantalla de inicio. Espere, por favor.</translation>
    </message>
    <message>
        <source>Stop scanning and back to Home, please wait...</source>
        <translation>Deteniendo el análisis y volviendo a la pantalla de inicio, espere...</translation>
    </message>
    <message>
        <source>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</source>
        <translation>El disco está cifrado con BitLocker. Descífrelo para continuar.</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Guía del usuario</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Escribir una reseña</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Soporte técnico</translation>
    </message>
    <message>
        <source>Ostrel Facebook</source>
        <translation>Ostrel en Facebook</translation>
    </message>
    <message>
        <source>Ostrel Twitter</source>
        <translation>Ostrel en Twitter</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Analizando...</translation>
    </message>
    <message>
        <source>No permissions to read and write the selected partition. Please modify permissions or select another partition.</source>
        <translation>No tiene permisos para leer y escribir en la partición seleccionada. Modifique los permisos o seleccione otra partición.</translation>
    </message>
    <message>
        <source>The data could not be recovered to the NTFS disk. Please select another partition.</source>
        <translation>No se pueden recuperar los datos en un disco NTFS. Seleccione otra partición.</translation>
    </message>
    <message>
        <source>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</source>
        <translation>Guardar los datos en la partición de origen reducirá la tasa de recuperación. ¿Seguro que desea guardarlos en ella?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Canceling, please wait...</source>
        <translation>Cancelando, espere...</translation>
    </message>
    <message>
        <source>Recovering file: </source>
        <translation>Recuperando archivo: </translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the recovery process?</source>
        <translation>¿Seguro que desea cancelar la recuperación?</translation>
    </message>
    <message>
        <source>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</source>
        <translation>No hay espacio suficiente en el disco de destino. No se pudo guardar &quot;%1&quot; y la recuperación se ha detenido.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be saved.</source>
        <translation>No se pudo guardar &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</source>
        <translation>No se pudo escribir &quot;%1&quot; (%2) y la recuperación se ha detenido.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation>No se pudo crear la carpeta &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The recovery was stopped.</source>
        <translation>La recuperación se ha detenido.</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>Invalid input: The end time is earlier than the start time. Please select again!</source>
        <translation>Entrada no válida: la fecha final es anterior a la fecha inicial. ¡Vuelva a seleccionarlas!</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>Entre</translation>
    </message>
    <message>
        <source>and</source>
        <translation>y</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Memoria USB</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Cámara digital</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Videocámara</translation>
    </message>
    <message>
        <source>Memory Card</source>
        <translation>Tarjeta de memoria</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>Reproductor MP3/MP4</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Tarjeta SD</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>Tarjeta CF/XD/MMC</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Más dispositivos</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>Conecte un dispositivo externo al ordenador</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>Analizando la partición...</translation>
    </message>
    <message>
        <source>No external storage device detected, please reconnect and refresh.</source>
        <translation>No se ha detectado ningún dispositivo de almacenamiento externo. Vuelva a conectarlo y actualice.</translation>
    </message>
    <message>
        <source>Please select a disk </source>
        <translation>Seleccione un disco </translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot detect your drive or device?</source>
        <translation>¿No se detecta su unidad o dispositivo?</translation>
    </message>
    <message>
        <source>Feed back to us</source>
        <translation>Escríbanos</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>External Removable Devices (%1)</source>
        <translation>Dispositivos extraíbles externos (%1)</translation>
    </message>
    <message>
        <source> All date</source>
        <translation> Todas las fechas</translation>
    </message>
    <message>
        <source> Today</source>
        <translation> Hoy</translation>
    </message>
    <message>
        <source> Recent 7 days</source>
        <translation> Últimos 7 días</translation>
    </message>
    <message>
        <source> Customized</source>
        <translation> Personalizado</translation>
    </message>
    <message>
        <source>File modified date</source>
        <translation>Fecha de modificación del archivo</translation>
    </message>
    <message>
        <source>All File Types</source>
        <translation>Todos los tipos de archivo</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Analizar</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>Seleccione el tipo de archivo</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>Seleccione una ubicación para empezar a buscar datos</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Especificar una ubicación</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Recuperación tras fallo del sistema</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Recupere datos de un ordenador que no arranca</translation>
    </message>
    <message>
        <source>Hard Disk Drives (%1)</source>
        <translation>Discos duros (%1)</translation>
    </message>
    <message>
        <source>Virtual Disk Drives (%1)</source>
        <translation>Discos virtuales (%1)</translation>
    </message>
    <message>
        <source>I can&apos;t find my partitions (%1)</source>
        <translation>No encuentro mis particiones (%1)</translation>
    </message>
    <message>
        <source>Common Location (%1)</source>
        <translation>Ubicaciones comunes (%1)</translation>
    </message>
    <message>
        <source>Specify a folder to scan the lost files.</source>
        <translation>Especifique una carpeta donde buscar los archivos perdidos.</translation>
    </message>
    <message>
        <source>Virtual Disk</source>
        <translation>Disco virtual</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message numerus="yes">
        <source>Files saved: %n.</source>
        <translation>
            <numerusform>Archivo guardado: %n.</numerusform>
            <numerusform>Archivos guardados: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be saved: %n.</source>
        <translation>
            <numerusform>Archivo que no se pudo guardar: %n.</numerusform>
            <numerusform>Archivos que no se pudieron guardar: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved with unreadable parts (filled with zeros): %n.</source>
        <translation>
            <numerusform>Guardado con partes ilegibles (rellenadas con ceros): %n.</numerusform>
            <numerusform>Guardados con partes ilegibles (rellenadas con ceros): %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Your drive is encrypted. Please enter the right passcode to decrypt.</source>
        <translation>La unidad está cifrada. Introduzca la contraseña correcta para desbloquearla.</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Prompt:</source>
        <translation>Pista:</translation>
    </message>
    <message>
        <source>Decrypt</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>Decrypting...</source>
        <translation>Desbloqueando...</translation>
    </message>
    <message>
        <source>Passcode is incorrect.Please try again.</source>
        <translation>La contraseña no es correcta. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The overall scan could not be finished because the disk could not be read. Only the partitions found until then are listed.</source>
        <translation>El análisis completo no pudo terminar porque no se pudo leer el disco. Solo se muestran las particiones encontradas hasta ese momento.</translation>
    </message>
    <message>
        <source>Are you sure you want to stop scanning?</source>
        <translation>¿Seguro que desea detener el análisis?</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Please select a partition</source>
        <translation>Seleccione una partición</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find your partition?</source>
        <translation>¿No encuentra su partición?</translation>
    </message>
    <message>
        <source>Try Overall Scan your partitions</source>
        <translation>Pruebe el análisis completo de particiones</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Resultado del análisis anterior</translation>
    </message>
    <message>
        <source>Failed to load the image file, the program will go back to Home.</source>
        <translation>No se pudo cargar el archivo de imagen, el programa volverá a la pantalla de inicio.</translation>
    </message>
    <message>
        <source>The disk is encrypted. The program will go back to Home.</source>
        <translation>El disco está cifrado. El programa volverá a la pantalla de inicio.</translation>
    </message>
    <message>
        <source>No partition found, a deep scan will be performed.</source>
        <translation>No se encontró ninguna partición, se realizará un análisis profundo.</translation>
    </message>
    <message>
        <source>No partition was found on this disk.</source>
        <translation>No se encontró ninguna partición en este disco.</translation>
    </message>
    <message>
        <source>The system settings cannot be opened on this computer.</source>
        <translation>No se pueden abrir los ajustes del sistema en este equipo.</translation>
    </message>
    <message>
        <source>Allow Fennick to Get Full Access on your Mac to scan your lost files</source>
        <translation>Permita que Fennick tenga acceso completo a su Mac para buscar sus archivos perdidos</translation>
    </message>
    <message>
        <source>Step1 Go to Systme Preferences&gt;Security&amp;Privacy&gt;General. </source>
        <translation>Paso 1 Vaya a Preferencias del Sistema &gt; Seguridad y privacidad &gt; General.</translation>
    </message>
    <message>
        <source>Step2 &quot;Click the lock to make changes&quot;  amd enter Username and password to unlock.</source>
        <translation>Paso 2 Haga clic en &quot;Haga clic en el candado para realizar cambios&quot; e introduzca su nombre de usuario y contraseña.</translation>
    </message>
    <message>
        <source>Step3 Click &quot;Allow&quot; to get full access on your Mac to scan lost files. </source>
        <translation>Paso 3 Haga clic en &quot;Permitir&quot; para dar acceso completo a Fennick y buscar los archivos perdidos.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Comprobar</translation>
    </message>
    <message>
        <source>Startup disk is not accessible on &quot;macOS High Sierra&quot;. To run data recovery on &quot;macOS High Sierra&quot; please &quot;disable System Integrity Protection&quot; first.</source>
        <translation>No se puede acceder al disco de arranque en &quot;macOS High Sierra&quot;. Para recuperar datos en &quot;macOS High Sierra&quot;, primero &quot;desactive la Protección de Integridad del Sistema&quot;.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 1 Reboot the Mac and hold down &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Paso 1 Reinicie el Mac y, al oír el sonido de arranque, mantenga pulsadas a la vez las teclas &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Comando+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;; OS X se iniciará en el modo de recuperación.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 2 When the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; screen appears, pull down the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; menu at the top of the screen instead, and choose &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Paso 2 Cuando aparezca la pantalla &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilidades de OS X&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;, abra en su lugar el menú &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilidades&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; de la parte superior de la pantalla y elija &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 3 In the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; window, type in &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; and press &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; then restart your Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Paso 3 En la ventana de &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;, escriba &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;, pulse &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Intro&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; y reinicie el Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. It needs to restart your Mac in the setup process, please take a picture of these steps first.                                                                                                                                    </source>
        <translation>1. El Mac tendrá que reiniciarse durante el proceso; haga antes una foto de estos pasos.                                                                                                                                    </translation>
    </message>
    <message>
        <source>&lt;p&gt;2. If your Mac failed to enter Recovery mode, please refer to &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple&apos;s Official Guide&lt;/span&gt;&lt;/a&gt; for macOS Recovery.&lt;/p&gt;</source>
        <translation>&lt;p&gt;2. Si el Mac no consigue arrancar en el modo de recuperación, consulte la &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;guía oficial de Apple&lt;/span&gt;&lt;/a&gt; sobre la recuperación de macOS.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>No Items!</source>
        <translation>¡No hay elementos!</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>¡No se han encontrado elementos coincidentes! Restablezca el filtro.</translation>
    </message>
    <message>
        <source>Files View</source>
        <translation>Vista de archivos</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>Vista de árbol</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Found: %1 file(s)</source>
        <translation>Encontrados: %1 archivo(s)</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found.</source>
        <translation>%1 en %2 archivo(s) encontrados.</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found. %3 in %4 file(s) selected.</source>
        <translation>%1 en %2 archivo(s) encontrados. %3 en %4 archivo(s) seleccionados.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Análisis completado, se encontraron %1 archivos perdidos (%2).</translation>
    </message>
    <message>
        <source>Scan completed, no files have been found.</source>
        <translation>Análisis completado, no se encontró ningún archivo.</translation>
    </message>
    <message>
        <source>The disk image could not be opened, so it cannot be scanned.</source>
        <translation>No se pudo abrir la imagen de disco, por lo que no se puede analizar.</translation>
    </message>
    <message>
        <source>The partition could not be read, so it cannot be scanned again.</source>
        <translation>No se pudo leer la partición, por lo que no se puede volver a analizar.</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Encontrados: 0 archivo(s)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 KB en 0 archivo(s) encontrados.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?</source>
        <translation>El análisis no se podrá reanudar. ¿Seguro que desea detener el análisis ahora?</translation>
    </message>
    <message>
        <source>Organizing files and folders, please wait...</source>
        <translation>Organizando archivos y carpetas, espere...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Insert a USB or Hard Disk to create a Bootable media drive, then start up your crash Mac with this Bootable media drive.</source>
        <translation>Conecte una unidad USB o un disco duro para crear un medio de arranque y, después, inicie con él su Mac averiado.</translation>
    </message>
    <message>
        <source>Are you sure to cancel the process?</source>
        <translation>¿Seguro que desea cancelar el proceso?</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>Unidad USB</translation>
    </message>
    <message>
        <source>Please connect a USB flash drive</source>
        <translation>Conecte una memoria USB</translation>
    </message>
    <message>
        <source>Drive to erase: %1</source>
        <translation>Unidad que se borrará: %1</translation>
    </message>
    <message>
        <source>The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list of drives and choose again.</source>
        <translation>La unidad %1 ya no es la que aparecía en la lista. No se ha borrado nada. Revise la lista de unidades y vuelva a elegir.</translation>
    </message>
    <message>
        <source>Please insert CD or DVD</source>
        <translation>Inserte un CD o DVD</translation>
    </message>
    <message>
        <source>This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the selected drive. It&apos;s highly recommended that you back up your data before doing this operation. Are you sure to continue formatting this drive now?</source>
        <translation>Esta operación formateará y borrará su memoria USB o disco duro. Al formatear se borrarán todos los datos de la unidad elegida. Se recomienda hacer una copia de seguridad antes. ¿Desea formatear esta unidad ahora?</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formatear</translation>
    </message>
    <message>
        <source>Format USB flash drive</source>
        <translation>Formatear memoria USB</translation>
    </message>
    <message>
        <source>Fennick can not write to this drive, please check your drive.</source>
        <translation>Fennick no puede escribir en esta unidad; compruebe la unidad.</translation>
    </message>
    <message>
        <source>Format CD/DVD</source>
        <translation>Formatear CD/DVD</translation>
    </message>
    <message>
        <source>Formatting CD/DVD</source>
        <translation>Formateando CD/DVD</translation>
    </message>
    <message>
        <source>Formatting USB flash drive...</source>
        <translation>Formateando la memoria USB...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject CD/DVD...</source>
        <translation>Creando la unidad de arranque; no expulse el CD/DVD...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject USB flash drive...</source>
        <translation>Creando la unidad de arranque; no extraiga la memoria USB...</translation>
    </message>
    <message>
        <source>Downloading bootable media files...</source>
        <translation>Descargando archivos del medio de arranque...</translation>
    </message>
    <message>
        <source>Bootable CD/DVD flash drive is created successfully!</source>
        <translation>¡El CD/DVD de arranque se ha creado correctamente!</translation>
    </message>
    <message>
        <source>Bootable USB flash drive is created successfully!</source>
        <translation>¡La memoria USB de arranque se ha creado correctamente!</translation>
    </message>
    <message>
        <source>Steps to restart your crashed Mac:
1. Connect USB drive to your crashed Mac.
2. Press and hold the Option key when restarting Mac.
3. Select Fennick bootable media drive when it appears .</source>
        <translation>Pasos para reiniciar su Mac averiado:
1. Conecte la unidad USB al Mac averiado.
2. Mantenga pulsada la tecla Opción al reiniciar el Mac.
3. Elija el medio de arranque de Fennick cuando aparezca.</translation>
    </message>
    <message>
        <source>Not enough space,please clean up your disk and retry.</source>
        <translation>No hay espacio suficiente; libere espacio en el disco e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Downloading bootable media files failed. Please check your internet connection and retry.</source>
        <translation>No se pudieron descargar los archivos del medio de arranque. Compruebe su conexión a Internet e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another CD/DVD.</source>
        <translation>¡Error al formatear! Inténtelo de nuevo o use otro CD/DVD.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another USB flash drive.</source>
        <translation>¡Error al formatear! Inténtelo de nuevo o use otra memoria USB.</translation>
    </message>
    <message>
        <source>The disk information is being refreshed</source>
        <translation>Actualizando la información del disco</translation>
    </message>
    <message>
        <source>Create a bootable drive to recover data from the crashed Mac OSX.</source>
        <translation>Cree una unidad de arranque para recuperar datos de un Mac OS X averiado.</translation>
    </message>
    <message>
        <source>Please select a USB device to create a bootable Media drive</source>
        <translation>Elija un dispositivo USB para crear el medio de arranque</translation>
    </message>
    <message>
        <source>Create USB bootable drive</source>
        <translation>Crear unidad USB de arranque</translation>
    </message>
    <message>
        <source>Create CD/DVD bootable drive</source>
        <translation>Crear CD/DVD de arranque</translation>
    </message>
    <message>
        <source>Bootable drive:</source>
        <translation>Unidad de arranque:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Nota:</translation>
    </message>
    <message>
        <source>1.All the data in the selected drive will be erased after it is formatted.
2.USB flash drive with at least 64GB is recommended to create bootable drive.</source>
        <translation>1. Al formatear se borrarán todos los datos de la unidad elegida.
2. Se recomienda una memoria USB de al menos 64 GB.</translation>
    </message>
    <message>
        <source>Select a bootable drive</source>
        <translation>Elegir unidad</translation>
    </message>
    <message>
        <source>Download Bootable Media Files</source>
        <translation>Descargar archivos</translation>
    </message>
    <message>
        <source>Create bootable drive</source>
        <translation>Crear unidad de arranque</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>%1 item(s), %2</source>
        <translation>%1 elemento(s), %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>¿No encuentra los archivos perdidos? Pruebe</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>la Recuperación completa</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>Buscando, espere por favor...</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Not enough space, please change another partition!</source>
        <translation>No hay espacio suficiente, elija otra partición.</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nueva carpeta</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Nombre de la nueva carpeta:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created (%2).</source>
        <translation>No se pudo crear la carpeta &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>A folder name cannot be made of dots only or contain &quot;/&quot;.</source>
        <translation>El nombre de una carpeta no puede estar formado solo por puntos ni contener &quot;/&quot;.</translation>
    </message>
    <message>
        <source>Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files you want to recover. Are you sure to save the data there?</source>
        <translation>Fennick no puede determinar si esta carpeta está en el disco que se está analizando. Guardar ahí puede sobrescribir los archivos que desea recuperar. ¿Seguro que desea guardar los datos ahí?</translation>
    </message>
    <message>
        <source>Fennick cannot tell which user is signed in, so it cannot save files for you. Start Fennick from your own desktop session.</source>
        <translation>Fennick no puede determinar qué usuario ha iniciado sesión, así que no puede guardar archivos por usted. Inicie Fennick desde su propia sesión de escritorio.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.</source>
        <translation>No se pudo leer el volumen: contiene %1, y Fennick solo lee FAT, exFAT, NTFS, HFS+ y APFS.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds no file system that Fennick reads (FAT, exFAT, NTFS, HFS+ or APFS).</source>
        <translation>No se pudo leer el volumen: no contiene ningún sistema de archivos que Fennick lea (FAT, exFAT, NTFS, HFS+ o APFS).</translation>
    </message>
    <message>
        <source>The volume could not be read: its device could not be opened.</source>
        <translation>No se pudo leer el volumen: no se pudo abrir su dispositivo.</translation>
    </message>
    <message>
        <source>The volume could not be read: reading from its device failed.</source>
        <translation>No se pudo leer el volumen: falló la lectura de su dispositivo.</translation>
    </message>
    <message>
        <source>The volume could not be read: its file system is damaged.</source>
        <translation>No se pudo leer el volumen: su sistema de archivos está dañado.</translation>
    </message>
    <message>
        <source>The volume could not be read: it is encrypted.</source>
        <translation>No se pudo leer el volumen: está cifrado.</translation>
    </message>
    <message>
        <source>The volume could not be read (error %1).</source>
        <translation>No se pudo leer el volumen (error %1).</translation>
    </message>
    <message>
        <source>Deep Scan can still find files by their contents, on any file system.</source>
        <translation>El Análisis profundo aún puede encontrar archivos por su contenido, en cualquier sistema de archivos.</translation>
    </message>
    <message>
        <source>Deep Scan only</source>
        <translation>Solo Análisis profundo</translation>
    </message>
    <message>
        <source>%1 – Deep Scan only</source>
        <translation>%1 – solo Análisis profundo</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>Análisis profundo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Permission denied</source>
        <translation>Permiso denegado</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>El disco es de solo lectura</translation>
    </message>
    <message>
        <source>Not enough space on the disk</source>
        <translation>No hay espacio suficiente en el disco</translation>
    </message>
    <message>
        <source>The disk could not be read or written</source>
        <translation>No se pudo leer o escribir en el disco</translation>
    </message>
    <message>
        <source>No such file or folder</source>
        <translation>No existe el archivo o la carpeta</translation>
    </message>
    <message>
        <source>The file is too large for this disk</source>
        <translation>El archivo es demasiado grande para este disco</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>El nombre es demasiado largo</translation>
    </message>
    <message>
        <source>The device is not connected</source>
        <translation>El dispositivo no está conectado</translation>
    </message>
    <message>
        <source>A file or folder of that name already exists</source>
        <translation>Ya existe un archivo o una carpeta con ese nombre</translation>
    </message>
</context>
</TS>
