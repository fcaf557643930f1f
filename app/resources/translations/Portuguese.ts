<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>No Items!</source>
        <translation>Nenhum item!</translation>
    </message>
    <message>
        <source>No matching items found! Please reset the filter.</source>
        <translation>Nenhum item correspondente encontrado! Redefina o filtro.</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Verificação concluída: foram encontrados %1 arquivos perdidos (%2).</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Contêiner(%1)</translation>
    </message>
</context>
<!-- The widget kit's notices and forms -->
<context>
    <name>QObject</name>
    <message>
        <source>Files saving location: </source>
        <translation>Local de gravação dos arquivos: </translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erro!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure the device is connected! Or select another external device.</source>
        <translation>O disco não está conectado, certifique-se de que o dispositivo está conectado! Ou selecione outro dispositivo externo.</translation>
    </message>
    <message>
        <source>The disk is unconnected, please check and make sure it's connected!</source>
        <translation>O disco não está conectado, verifique se ele está conectado!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it's connected!&lt;span style = 'color:#ff7e17;'&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>O disco não está conectado, certifique-se de que ele está conectado!&lt;span style = 'color:#ff7e17;'&gt;Nota:&lt;/span&gt;O programa voltará à tela inicial.</translation>
    </message>
    <message>
        <source>Scan complete!</source>
        <translation>Verificação concluída!</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable All-Round Recovery.</source>
        <translation>Se alguns arquivos não foram encontrados, recupere primeiro os encontrados e depois ative a Recuperação completa.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please select the All-Round Recovery Mode and try again.</source>
        <translation>Não encontra os seus arquivos perdidos? Selecione o modo Recuperação completa e tente novamente.</translation>
    </message>
    <message>
        <source>If some files were not found, please recover the found ones first and then enable Deep Scan.</source>
        <translation>Se alguns arquivos não foram encontrados, recupere primeiro os encontrados e depois ative a Verificação profunda.</translation>
    </message>
    <message>
        <source>Cannot find your lost files? Please enable Deep Scan and try again.</source>
        <translation>Não encontra os seus arquivos perdidos? Ative a Verificação profunda e tente novamente.</translation>
    </message>
    <message>
        <source>No files found!</source>
        <translation>Nenhum arquivo encontrado!</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Parabéns! Recuperação de arquivos concluída!</translation>
    </message>
    <message>
        <source> at </source>
        <translation> às </translation>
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
        <translation>Sim</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Pesquisando, aguarde...</translation>
    </message>
</context>
</TS>
