<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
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
        <translation>Tempo restante: %1</translation>
    </message>
    <message>
        <source>Copying files to (%1): %2</source>
        <translation>Copiando arquivos para (%1): %2</translation>
    </message>
    <message>
        <source>Your data might not be copied completely, are you sure to stop the copying process?</source>
        <translation>Seus dados podem não ser copiados por completo. Deseja mesmo interromper a cópia?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>The destination disk is full. The copy has stopped; the files copied so far are kept on it.</source>
        <translation>O disco de destino está cheio. A cópia foi interrompida; os arquivos já copiados continuam nele.</translation>
    </message>
    <message>
        <source>The copy was stopped. The files copied so far are kept on the destination.</source>
        <translation>A cópia foi interrompida. Os arquivos já copiados continuam no destino.</translation>
    </message>
    <message numerus="yes">
        <source>The copy has ended, but %n file(s) could not be copied.</source>
        <translation>
            <numerusform>A cópia terminou, mas %n arquivo não pôde ser copiado.</numerusform>
            <numerusform>A cópia terminou, mas %n arquivos não puderam ser copiados.</numerusform>
        </translation>
    </message>
    <message>
        <source>Copy file completed!</source>
        <translation>Cópia concluída!</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be copied.</source>
        <translation>
            <numerusform>%n arquivo não pôde ser copiado.</numerusform>
            <numerusform>%n arquivos não puderam ser copiados.</numerusform>
        </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The destination storage device has been removed! Please check and connect the storage device then try again.</source>
        <translation>O dispositivo de armazenamento de destino foi removido! Verifique e conecte o dispositivo e tente novamente.</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origem</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Select File to Copy:</source>
        <translation>Arquivos a copiar:</translation>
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
        <translation>&lt;span style=&quot;color:#ff7e17;&quot;&gt;%1&lt;/span&gt; disponíveis, &lt;span style=&quot;color:#ff7e17;&quot;&gt;%2&lt;/span&gt; no total</translation>
    </message>
    <message>
        <source>Your drive may be damaged and Fennick can not write to this drive, please change another one and retry.</source>
        <translation>A unidade pode estar danificada e o Fennick não consegue gravar nela. Escolha outra e tente novamente.</translation>
    </message>
    <message>
        <source>Calculating files size...</source>
        <translation>Calculando o tamanho dos arquivos...</translation>
    </message>
    <message>
        <source>Fennick</source>
        <translation>Fennick</translation>
    </message>
    <message>
        <source> at </source>
        <translation> às </translation>
    </message>
    <message>
        <source>No enough space, please select other Hard Disk or USB flash drive.</source>
        <translation>Espaço insuficiente. Escolha outro disco rígido ou pen drive USB.</translation>
    </message>
    <message>
        <source>Your computer will restart if you exit the program. Are you sure you want to exit?</source>
        <translation>O computador será reiniciado se você sair do programa. Deseja mesmo sair?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
</context>
</TS>
