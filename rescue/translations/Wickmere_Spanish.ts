<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Calculating...</source>
        <translation>Calculando...</translation>
    </message>
    <message>
        <source>Remaining Time: %1</source>
        <translation>Tiempo restante: %1</translation>
    </message>
    <message>
        <source>Copying files to (%1): %2</source>
        <translation>Copiando archivos a (%1): %2</translation>
    </message>
    <message>
        <source>Your data might not be copied completely, are you sure to stop the copying process?</source>
        <translation>Es posible que sus datos no se copien por completo. ¿Seguro que desea detener la copia?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>The destination disk is full. The copy has stopped; the files copied so far are kept on it.</source>
        <translation>El disco de destino está lleno. La copia se ha detenido; los archivos ya copiados se conservan en él.</translation>
    </message>
    <message>
        <source>The copy was stopped. The files copied so far are kept on the destination.</source>
        <translation>La copia se ha detenido. Los archivos ya copiados se conservan en el destino.</translation>
    </message>
    <message numerus="yes">
        <source>The copy has ended, but %n file(s) could not be copied.</source>
        <translation>
            <numerusform>La copia ha terminado, pero %n archivo no se pudo copiar.</numerusform>
            <numerusform>La copia ha terminado, pero %n archivos no se pudieron copiar.</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy file completed!</source>
        <translation>¡Copia completada!</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be copied.</source>
        <translation>
            <numerusform>%n archivo no se pudo copiar.</numerusform>
            <numerusform>%n archivos no se pudieron copiar.</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>The destination storage device has been removed! Please check and connect the storage device then try again.</source>
        <translation>¡Se ha retirado el dispositivo de almacenamiento de destino! Compruébelo, conéctelo e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Select File to Copy:</source>
        <translation>Archivos que copiar:</translation>
    </message>
    <message>
        <source>Select Destination Disk:</source>
        <translation>Disco de destino:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; Available, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; Total</source>
        <translation>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; disponibles, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; en total</translation>
    </message>
    <message>
        <source>Your drive may be damaged and Fennick can not write to this drive, please change another one and retry.</source>
        <translation>Es posible que la unidad esté dañada y Fennick no pueda escribir en ella. Elija otra e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Calculating files size...</source>
        <translation>Calculando el tamaño de los archivos...</translation>
    </message>
    <message>
        <source>Fennick</source>
        <translation>Fennick</translation>
    </message>
    <message>
        <source> at </source>
        <translation> a las </translation>
    </message>
    <message>
        <source>No enough space, please select other Hard Disk or USB flash drive.</source>
        <translation>No hay espacio suficiente. Elija otro disco duro o memoria USB.</translation>
    </message>
    <message>
        <source>Your computer will restart if you exit the program. Are you sure you want to exit?</source>
        <translation>El equipo se reiniciará si sale del programa. ¿Seguro que desea salir?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
</TS>
