<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>The recovered files could not be given to your user account. You may need administrator rights to open &quot;%1&quot;.</source>
        <translation>Não foi possível atribuir os arquivos recuperados à sua conta de usuário. Talvez você precise de direitos de administrador para abrir “%1”.</translation>
    </message>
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
<!-- Unreadable sectors: the closing message of a save and the end of a scan -->
<context>
    <name>QObject</name>
    <message>
        <source>Saved with unreadable parts (filled with zeros): %1.</source>
        <translation>Salvos com partes ilegíveis (preenchidas com zeros): %1.</translation>
    </message>
    <message>
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>Setores que não puderam ser lidos: %1. Os arquivos armazenados neles podem estar incompletos.</translation>
    </message>
</context>
<!-- The help menu's notices -->
<context>
    <name>QObject</name>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Não é possível enviar comentários a partir daqui: o programa de comentários não está disponível neste computador.</translation>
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
<!-- The location page's Start and the lost-partition search -->
<context>
    <name>QObject</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>Não é possível abrir &quot;%1&quot;: o local não existe ou não pode ser lido. Escolha outro local.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Falha ao ler o disco, o programa voltará à tela inicial.</translation>
    </message>
</context>
<!-- The selection cards, the month calendar, the check-box cards and the folder chooser -->
<context>
    <name>QObject</name>
    <message>
        <source>Desktop</source>
        <translation>Área de Trabalho</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>Meus Documentos</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Lixeira</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Meu Computador</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 livres de %2</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Disco Local</translation>
    </message>
    <message>
        <source>Input Path</source>
        <translation>Digite o caminho</translation>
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
        <translation>Áudio</translation>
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
        <translation>Arquivos compactados</translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation>Outros arquivos</translation>
    </message>
    <message>
        <source>Common image files, such as camera photos.</source>
        <translation>Arquivos de imagem comuns, como fotos de câmera.</translation>
    </message>
    <message>
        <source>Common audio files, such as MP3, WMA, M4A, WAV etc.</source>
        <translation>Arquivos de áudio comuns, como MP3, WMA, M4A, WAV etc.</translation>
    </message>
    <message>
        <source>Common video files, such as AVI, MOV, MP4, M4V etc.</source>
        <translation>Arquivos de vídeo comuns, como AVI, MOV, MP4, M4V etc.</translation>
    </message>
    <message>
        <source>Common document files, such as Keynote, Numbers, Pages etc.</source>
        <translation>Arquivos de documentos comuns, como Keynote, Numbers, Pages etc.</translation>
    </message>
    <message>
        <source>Common archive files, such as ZIP, RAR, SIT, ISO etc.</source>
        <translation>Arquivos compactados comuns, como ZIP, RAR, SIT, ISO etc.</translation>
    </message>
    <message>
        <source>Other useful data.</source>
        <translation>Outros dados úteis.</translation>
    </message>
</context>
<context>
    <name>CCalendarWidget</name>
    <message>
        <source>January</source>
        <translation>janeiro</translation>
    </message>
    <message>
        <source>February</source>
        <translation>fevereiro</translation>
    </message>
    <message>
        <source>March</source>
        <translation>março</translation>
    </message>
    <message>
        <source>April</source>
        <translation>abril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>maio</translation>
    </message>
    <message>
        <source>June</source>
        <translation>junho</translation>
    </message>
    <message>
        <source>July</source>
        <translation>julho</translation>
    </message>
    <message>
        <source>August</source>
        <translation>agosto</translation>
    </message>
    <message>
        <source>September</source>
        <translation>setembro</translation>
    </message>
    <message>
        <source>October</source>
        <translation>outubro</translation>
    </message>
    <message>
        <source>November</source>
        <translation>novembro</translation>
    </message>
    <message>
        <source>December</source>
        <translation>dezembro</translation>
    </message>
</context>
<context>
    <name>CDiskInfoWidget</name>
    <message>
        <source>USB Drive</source>
        <translation>Unidade USB</translation>
    </message>
    <message>
        <source>Local Disk</source>
        <translation>Disco Local</translation>
    </message>
</context>
<context>
    <name>CPartitionDetailedInfo</name>
    <message>
        <source>Local Disk</source>
        <translation>Disco Local</translation>
    </message>
</context>
<context>
    <name>CExternalDeviceInfo</name>
    <message>
        <source>USB Drive</source>
        <translation>Unidade USB</translation>
    </message>
    <message>
        <source>%1 free of %2</source>
        <translation>%1 livres de %2</translation>
    </message>
</context>
</TS>
