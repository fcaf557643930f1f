<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en_US">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Unable to preview. The file size exceeds the allowable limit.</source>
        <translation>Impossível visualizar. O ficheiro excede o tamanho permitido.</translation>
    </message>
    <message>
        <source>This file type is not supported to preview.</source>
        <translation>Este tipo de ficheiro não suporta pré-visualização.</translation>
    </message>
    <message>
        <source>Unable to preview. The file may be corrupted!</source>
        <translation>Impossível visualizar. O arquivo pode estar corrompido!</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recuperação</translation>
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
        <translation>Recuperação concluída.</translation>
    </message>
</context>
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Dialog</source>
        <translation>Caixa de diálogo</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar Atualizações</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Recupere seus arquivos perdidos &amp; apagados com a maior taxa de recuperação!</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Nota: não atualize o programa durante uma verificação, pois o resultado não será salvo.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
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
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Ostrel Fennick</source>
        <translation>Ostrel Fennick</translation>
    </message>
    <message>
        <source>Recover your lost &amp; deleted files with the highest recovery rate!</source>
        <translation>Recupere seus arquivos perdidos &amp; apagados com a maior taxa de recuperação!</translation>
    </message>
    <message>
        <source>Version: 4.0.0</source>
        <translation>Versão: 4.0.0</translation>
    </message>
    <message>
        <source>Support: </source>
        <translation>Suporte: </translation>
    </message>
    <message>
        <source>Home: </source>
        <translation>Site: </translation>
    </message>
    <message>
        <source>Copyright © 2026 Ostrel Software. All rights reserved.</source>
        <translation>Copyright © 2026 Ostrel Software. Todos os direitos reservados.</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Versão: </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot;line-height:22px;&quot;&gt;%1&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ostrel makes careful, easy-to-use tools that bring back lost photos, documents and memories from computers, disks and memory cards.</source>
        <translation>A Ostrel cria ferramentas cuidadosas e fáceis de usar que trazem de volta fotos, documentos e lembranças perdidos de computadores, discos e cartões de memória.</translation>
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
        <translation>Recuperação de arquivos apagados</translation>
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
    <name>CCheckBoxWidget</name>
    <message>
        <source>CCheckBoxWidget</source>
        <translation>CCheckBoxWidget</translation>
    </message>
    <message>
        <source>All iTunes Data</source>
        <translation>Todos os dados do iTunes</translation>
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
        <translation>e</translation>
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
        <translation>Nome</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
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
        <translation>Unidade USB</translation>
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
        <translation>Disco rígido</translation>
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
        <translation>Tamanho</translation>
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
        <translation>Conecte um dispositivo externo ao computador</translation>
    </message>
    <message>
        <source>img</source>
        <translation>img</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Pen drive</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Câmera digital</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Filmadora</translation>
    </message>
    <message>
        <source>MemoryCard</source>
        <translation>Cartão de memória</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>Player MP3/MP4</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Cartão SD</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>Cartão CF/XD/MMC</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Mais dispositivos</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avançar</translation>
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
        <translation>Tem certeza de que deseja sair do programa?</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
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
        <translation>Formulário</translation>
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
        <translation>Selecione um idioma</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Selecione uma partição para salvar os arquivos recuperados. Recomenda-se usar um dispositivo externo para salvar os arquivos recuperados.</translation>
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
        <translation>Não foi possível criar a pasta %1: %2</translation>
    </message>
    <message>
        <source>The file is no longer available.</source>
        <translation>O arquivo não está mais disponível.</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>Não foi possível criar %1: %2</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>Não foi possível copiar %1: %2</translation>
    </message>
    <message>
        <source>Only part of %1 was read.</source>
        <translation>%1 foi lido apenas em parte.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
    <message>
        <source>The size of %1 is not valid.</source>
        <translation>O tamanho de %1 não é válido.</translation>
    </message>
    <message>
        <source>Not enough memory to save %1.</source>
        <translation>Memória insuficiente para salvar %1.</translation>
    </message>
    <message>
        <source>%1 could not be read.</source>
        <translation>Não foi possível ler %1.</translation>
    </message>
    <message>
        <source>The file could not be recovered: %1</source>
        <translation>Não foi possível recuperar o arquivo: %1</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Parabéns! Recuperação de arquivos concluída!</translation>
    </message>
</context>
<context>
    <name>CNoPermissionWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulário</translation>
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
        <translation>tamanho</translation>
    </message>
    <message>
        <source>file System</source>
        <translation>sistema de arquivos</translation>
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
        <translation>Cancelando. Aguarde.</translation>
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
        <translation>Verificando a partição...</translation>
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
        <translation>Pausar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Resultado da verificação anterior</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Enter File Name or Path here</source>
        <translation>Nome do arquivo ou caminho</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;DeepScan&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>Não encontra os arquivos perdidos? Experimente</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>a Verificação profunda</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>a Recuperação completa</translation>
    </message>
    <message>
        <source>Note: You can double click to preview and recover files one by one when the scan is paused.</source>
        <translation>Nota: com a verificação pausada, clique duas vezes para visualizar e recuperar os arquivos um a um.</translation>
    </message>
    <message>
        <source>To recover files in batch, please firstly stop the scan.</source>
        <translation>Para recuperar arquivos em lote, pare primeiro a verificação.</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Verificando...</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Encontrados: 0 arquivo(s)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 KB em 0 arquivo(s) encontrados.</translation>
    </message>
    <message>
        <source>Remaining Time: </source>
        <translation>Tempo restante: </translation>
    </message>
    <message>
        <source>Cannot find lost files? Go back to</source>
        <translation>Não encontra os arquivos perdidos? Volte ao</translation>
    </message>
    <message>
        <source>Deep Scan Result</source>
        <translation>resultado da Verificação profunda</translation>
    </message>
    <message>
        <source>Enter File Name</source>
        <translation>Nome do arquivo</translation>
    </message>
    <message>
        <source>The previous preview is still being stopped. Please try again in a moment.</source>
        <translation>A pré-visualização anterior ainda está a ser interrompida. Tente novamente dentro de momentos.</translation>
    </message>
    <message>
        <source>The preview application could not be started.</source>
        <translation>Não foi possível iniciar a aplicação de pré-visualização.</translation>
    </message>
    <message>
        <source>There is not enough memory to preview this file.</source>
        <translation>Não há memória suficiente para pré-visualizar este ficheiro.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: no folder for its temporary copy could be created.</source>
        <translation>Não é possível pré-visualizar: não foi possível criar a pasta da cópia temporária.</translation>
    </message>
    <message>
        <source>The file cannot be previewed: its temporary copy could not be made.</source>
        <translation>Não é possível pré-visualizar: não foi possível criar a cópia temporária.</translation>
    </message>
    <message>
        <source>Stopping the previous preview, please wait...</source>
        <translation>A interromper a pré-visualização anterior, aguarde...</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source> at </source>
        <translation> às </translation>
    </message>
    <message>
        <source>Select a partition to save the recovered files. An external device is recommended.</source>
        <translation>Selecione uma partição para salvar os arquivos recuperados. Recomenda-se um dispositivo externo.</translation>
    </message>
    <message>
        <source>Stopping the recovery, please wait...</source>
        <translation>Parando a recuperação, aguarde...</translation>
    </message>
    <message>
        <source>Files recovery ended.</source>
        <translation>A recuperação de arquivos terminou.</translation>
    </message>
    <message>
        <source>Congratulations! Files recovery completed!</source>
        <translation>Parabéns! Recuperação de arquivos concluída!</translation>
    </message>
</context>
<context>
    <name>CSearchWaitView</name>
    <message>
        <source>Searching, please wait...</source>
        <translation>Pesquisando, aguarde...</translation>
    </message>
    <message>
        <source>NotFoundOrNoItemView</source>
        <translation>NotFoundOrNoItemView</translation>
    </message>
    <message>
        <source>Searching</source>
        <translation>Pesquisando</translation>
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
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>External Removable Devices (x)</source>
        <translation>Dispositivos removíveis externos (x)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avançar</translation>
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
        <translation>data de modificação do arquivo</translation>
    </message>
    <message>
        <source>All data</source>
        <translation>Todas as datas</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoje</translation>
    </message>
    <message>
        <source>The recent week</source>
        <translation>Últimos 7 dias</translation>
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
        <translation>Selecione o tipo de arquivo</translation>
    </message>
    <message>
        <source>  All File Types</source>
        <translation>  Todos os tipos de arquivo</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Verificar</translation>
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
        <translation>Selecione um local para começar a procurar dados</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>Common Location</source>
        <translation>Locais comuns</translation>
    </message>
    <message>
        <source>Hard Disk</source>
        <translation>Disco rígido</translation>
    </message>
    <message>
        <source>External Removable Device</source>
        <translation>Dispositivo removível externo</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Recuperação após falha do sistema</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Recupere dados de um computador que não inicia</translation>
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
        <translation>Procurar</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Especificar um local</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>Supported formats: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</source>
        <translation>Formatos compatíveis: DMG, VHDX, VHD, IMG, DD, VMDK, VDI, HDD</translation>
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
        <translation>Arquivos apagados por engano</translation>
    </message>
    <message>
        <source>Deleted files by &apos;Command + Delete&apos;</source>
        <translation>Arquivos apagados com &apos;Command + Delete&apos;</translation>
    </message>
    <message>
        <source>Power failures</source>
        <translation>Quedas de energia</translation>
    </message>
    <message>
        <source>Emptied Trash</source>
        <translation>Lixo esvaziado</translation>
    </message>
    <message>
        <source>Formatted Hard Disk</source>
        <translation>Disco rígido formatado</translation>
    </message>
    <message>
        <source>Deleted partition</source>
        <translation>Partição apagada</translation>
    </message>
    <message>
        <source>Hidden partition</source>
        <translation>Partição oculta</translation>
    </message>
    <message>
        <source>Lost partition</source>
        <translation>Partição perdida</translation>
    </message>
    <message>
        <source>Resized partition</source>
        <translation>Partição redimensionada</translation>
    </message>
    <message>
        <source>USB flash drive </source>
        <translation>Pen drive </translation>
    </message>
    <message>
        <source>Memory card </source>
        <translation>Cartão de memória </translation>
    </message>
    <message>
        <source>External hard drive </source>
        <translation>Disco rígido externo </translation>
    </message>
    <message>
        <source>More external device </source>
        <translation>Outros dispositivos externos </translation>
    </message>
    <message>
        <source>All data lost scenarios</source>
        <translation>Todas as situações de perda de dados</translation>
    </message>
</context>
<context>
    <name>CustomStandardItemModel</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation>Data de criação</translation>
    </message>
    <message>
        <source>Modified Date</source>
        <translation>Data de modificação</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Caminho</translation>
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
        <translation>Digite o caminho:</translation>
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
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>Unformatted</source>
        <translation>Não formatado</translation>
    </message>
    <message>
        <source>Virtual Disk Drives</source>
        <translation>Discos virtuais</translation>
    </message>
    <message>
        <source>Partition%1</source>
        <translation>Partição%1</translation>
    </message>
    <message>
        <source>UnKnown Disk</source>
        <translation>Disco desconhecido</translation>
    </message>
    <message>
        <source>Disk Image</source>
        <translation>Imagem de disco</translation>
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
        <translation>Reproduzir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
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
        <translation>Não foi possível atribuir os arquivos recuperados à sua conta de usuário. Talvez você precise de direitos de administrador para abrir &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Container(%1)</source>
        <translation>Contêiner(%1)</translation>
    </message>
    <message numerus="yes">
        <source>Sectors that could not be read: %1. Files stored on them may be incomplete.</source>
        <translation>
            <numerusform>Setor que não pôde ser lido: %1. Os arquivos armazenados nele podem estar incompletos.</numerusform>
            <numerusform>Setores que não puderam ser lidos: %1. Os arquivos armazenados neles podem estar incompletos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Feedback cannot be sent from here: the feedback program is not available on this computer.</source>
        <translation>Não é possível enviar comentários a partir daqui: o programa de comentários não está disponível neste computador.</translation>
    </message>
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
        <source>The disk is unconnected, please check and make sure it&apos;s connected!</source>
        <translation>O disco não está conectado, verifique se ele está conectado!</translation>
    </message>
    <message>
        <source>The disk is unconnected, please make sure it&apos;s connected!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Note:&lt;/span&gt;The program will be back to the Home interface.</source>
        <translation>O disco não está conectado, certifique-se de que ele está conectado!&lt;span style = &apos;color:#ff7e17;&apos;&gt;Nota:&lt;/span&gt;O programa voltará à tela inicial.</translation>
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
    <message>
        <source>Cannot open &quot;%1&quot;: it is missing or cannot be read. Please choose another location.</source>
        <translation>Não é possível abrir &quot;%1&quot;: o local não existe ou não pode ser lido. Escolha outro local.</translation>
    </message>
    <message>
        <source>Failed to read the disk, the program will go back to Home.</source>
        <translation>Falha ao ler o disco, o programa voltará à tela inicial.</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Mesa</translation>
    </message>
    <message>
        <source>My Document</source>
        <translation>Meus Documentos</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Lixo</translation>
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
        <translation>Disco local</translation>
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
    <message>
        <source>Checking for update now, please wait...</source>
        <translation>Buscando atualizações, aguarde...</translation>
    </message>
    <message>
        <source>Note: Please do not update the program while scanning, as the result won&apos;t be saved.</source>
        <translation>Nota: não atualize o programa durante uma verificação, pois o resultado não será salvo.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar Atualizações</translation>
    </message>
    <message>
        <source>No update is available.</source>
        <translation>Nenhuma atualização disponível.</translation>
    </message>
    <message>
        <source>Unable to check for updates. Please try again later.</source>
        <translation>Não foi possível buscar atualizações. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>Deleted Files Recovery</source>
        <translation>Recuperação de arquivos apagados</translation>
    </message>
    <message>
        <source>Trash Recovery</source>
        <translation>Recuperação do Lixo</translation>
    </message>
    <message>
        <source>Formatted Disk Recovery</source>
        <translation>Recuperação de disco formatado</translation>
    </message>
    <message>
        <source>Lost Partition Recovery</source>
        <translation>Recuperação de partição perdida</translation>
    </message>
    <message>
        <source>External Device Recovery</source>
        <translation>Recuperação de dispositivo externo</translation>
    </message>
    <message>
        <source>All-Round Recovery</source>
        <translation>Recuperação completa</translation>
    </message>
    <message>
        <source>&amp;nbsp;&amp;nbsp;&amp;nbsp;</source>
        <translation>&amp;nbsp;&amp;nbsp;&amp;nbsp;</translation>
    </message>
    <message>
        <source>The system&apos;s protection keeps these volumes from being read; their trash is skipped: %1</source>
        <translation>A proteção do sistema impede a leitura destes volumes; o Lixo deles foi ignorado: %1</translation>
    </message>
    <message>
        <source>Unable to scan, the disk is encrypted.</source>
        <translation>Não é possível verificar: o disco está criptografado.</translation>
    </message>
    <message>
        <source>No partition is selected. Please choose a location to scan.</source>
        <translation>Nenhuma partição selecionada. Escolha um local para verificar.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed if you exit now. Are you sure to go back to Home?</source>
        <translation>Se você sair agora, a verificação não poderá ser retomada. Tem certeza de que deseja voltar à tela inicial?</translation>
    </message>
    <message>
        <source>The scan result will not be saved if you exit now. Are you sure you want to exit?</source>
        <translation>Se você sair agora, o resultado da verificação não será salvo. Tem certeza de que deseja sair?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Creating process cannot be resumed if you exit now. Are you sure to go back to Home? </source>
        <translation>Se você sair agora, a criação não poderá ser retomada. Tem certeza de que deseja voltar à tela inicial? </translation>
    </message>
    <message>
        <source>Cancel or back to home is not allow to avoid damage the USB drive, please wait patiently.</source>
        <translation>Para não danificar a unidade USB, não é possível cancelar nem voltar à tela inicial agora. Aguarde, por favor.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Stop scanning and back to Home, please wait...</source>
        <translation>Parando a verificação e voltando à tela inicial, aguarde...</translation>
    </message>
    <message>
        <source>The disk is encrypted with Bitlocker. Please decrypt the disk to continue.</source>
        <translation>O disco está criptografado com BitLocker. Descriptografe o disco para continuar.</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Janela</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Enviar Comentários</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Guia do Usuário</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Escrever uma Avaliação</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Perguntas Frequentes</translation>
    </message>
    <message>
        <source>Technical Support</source>
        <translation>Suporte Técnico</translation>
    </message>
    <message>
        <source>Ostrel Facebook</source>
        <translation>Ostrel no Facebook</translation>
    </message>
    <message>
        <source>Ostrel Twitter</source>
        <translation>Ostrel no Twitter</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Scanning...</source>
        <translation>Verificando...</translation>
    </message>
    <message>
        <source>No permissions to read and write the selected partition. Please modify permissions or select another partition.</source>
        <translation>Sem permissão para ler e gravar na partição selecionada. Altere as permissões ou selecione outra partição.</translation>
    </message>
    <message>
        <source>The data could not be recovered to the NTFS disk. Please select another partition.</source>
        <translation>Não é possível recuperar os dados para um disco NTFS. Selecione outra partição.</translation>
    </message>
    <message>
        <source>Saving data on the source partition will reduce the recovery rate. Are you sure to save the data on it?</source>
        <translation>Salvar os dados na partição de origem reduzirá a taxa de recuperação. Tem certeza de que deseja salvá-los nela?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Canceling, please wait...</source>
        <translation>Cancelando, aguarde...</translation>
    </message>
    <message>
        <source>Recovering file: </source>
        <translation>Recuperando arquivo: </translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the recovery process?</source>
        <translation>Tem certeza de que deseja cancelar a recuperação?</translation>
    </message>
    <message>
        <source>There is not enough space on the destination disk. &quot;%1&quot; could not be saved and the recovery has stopped.</source>
        <translation>Não há espaço suficiente no disco de destino. Não foi possível salvar &quot;%1&quot; e a recuperação foi interrompida.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be saved.</source>
        <translation>Não foi possível salvar &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written (%2) and the recovery has stopped.</source>
        <translation>Não foi possível gravar &quot;%1&quot; (%2) e a recuperação foi interrompida.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created.</source>
        <translation>Não foi possível criar a pasta &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The recovery was stopped.</source>
        <translation>A recuperação foi interrompida.</translation>
    </message>
    <message>
        <source>Fennick </source>
        <translation>Fennick </translation>
    </message>
    <message>
        <source>Invalid input: The end time is earlier than the start time. Please select again!</source>
        <translation>Entrada inválida: a data final é anterior à data inicial. Selecione novamente!</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>Entre</translation>
    </message>
    <message>
        <source>and</source>
        <translation>e</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>USB Flash Drive</source>
        <translation>Pen drive</translation>
    </message>
    <message>
        <source>Digital Camera</source>
        <translation>Câmera digital</translation>
    </message>
    <message>
        <source>Camcorder</source>
        <translation>Filmadora</translation>
    </message>
    <message>
        <source>Memory Card</source>
        <translation>Cartão de memória</translation>
    </message>
    <message>
        <source>MP3/MP4 Player</source>
        <translation>Player MP3/MP4</translation>
    </message>
    <message>
        <source>SD Card</source>
        <translation>Cartão SD</translation>
    </message>
    <message>
        <source>CF/XD/MMC Card</source>
        <translation>Cartão CF/XD/MMC</translation>
    </message>
    <message>
        <source>More Devices</source>
        <translation>Mais dispositivos</translation>
    </message>
    <message>
        <source>Please connect an external device to the computer</source>
        <translation>Conecte um dispositivo externo ao computador</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avançar</translation>
    </message>
    <message>
        <source>Scanning partition...</source>
        <translation>Verificando a partição...</translation>
    </message>
    <message>
        <source>No external storage device detected, please reconnect and refresh.</source>
        <translation>Nenhum dispositivo de armazenamento externo detectado. Conecte-o novamente e atualize.</translation>
    </message>
    <message>
        <source>Please select a disk </source>
        <translation>Selecione um disco </translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;FeedBack&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot detect your drive or device?</source>
        <translation>Sua unidade ou dispositivo não foi detectado?</translation>
    </message>
    <message>
        <source>Feed back to us</source>
        <translation>Fale conosco</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>External Removable Devices (%1)</source>
        <translation>Dispositivos removíveis externos (%1)</translation>
    </message>
    <message>
        <source> All date</source>
        <translation> Todas as datas</translation>
    </message>
    <message>
        <source> Today</source>
        <translation> Hoje</translation>
    </message>
    <message>
        <source> Recent 7 days</source>
        <translation> Últimos 7 dias</translation>
    </message>
    <message>
        <source> Customized</source>
        <translation> Personalizado</translation>
    </message>
    <message>
        <source>File modified date</source>
        <translation>Data de modificação do arquivo</translation>
    </message>
    <message>
        <source>All File Types</source>
        <translation>Todos os tipos de arquivo</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Please select the file type</source>
        <translation>Selecione o tipo de arquivo</translation>
    </message>
    <message>
        <source>Please select a location to start finding data</source>
        <translation>Selecione um local para começar a procurar dados</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Specify a location</source>
        <translation>Especificar um local</translation>
    </message>
    <message>
        <source>Computer Crash Recovery</source>
        <translation>Recuperação após falha do sistema</translation>
    </message>
    <message>
        <source>Recover from crashed computer</source>
        <translation>Recupere dados de um computador que não inicia</translation>
    </message>
    <message>
        <source>Hard Disk Drives (%1)</source>
        <translation>Discos rígidos (%1)</translation>
    </message>
    <message>
        <source>Virtual Disk Drives (%1)</source>
        <translation>Discos virtuais (%1)</translation>
    </message>
    <message>
        <source>I can&apos;t find my partitions (%1)</source>
        <translation>Não encontro minhas partições (%1)</translation>
    </message>
    <message>
        <source>Common Location (%1)</source>
        <translation>Locais comuns (%1)</translation>
    </message>
    <message>
        <source>Specify a folder to scan the lost files.</source>
        <translation>Especifique uma pasta onde procurar os arquivos perdidos.</translation>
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
            <numerusform>Arquivo salvo: %n.</numerusform>
            <numerusform>Arquivos salvos: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files that could not be saved: %n.</source>
        <translation>
            <numerusform>Arquivo que não pôde ser salvo: %n.</numerusform>
            <numerusform>Arquivos que não puderam ser salvos: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Saved with unreadable parts (filled with zeros): %n.</source>
        <translation>
            <numerusform>Salvo com partes ilegíveis (preenchidas com zeros): %n.</numerusform>
            <numerusform>Salvos com partes ilegíveis (preenchidas com zeros): %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Your drive is encrypted. Please enter the right passcode to decrypt.</source>
        <translation>A unidade está criptografada. Digite a senha correta para desbloqueá-la.</translation>
    </message>
    <message>
        <source>Passcode:</source>
        <translation>Senha:</translation>
    </message>
    <message>
        <source>Prompt:</source>
        <translation>Dica:</translation>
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
        <translation>Senha incorreta. Tente novamente.</translation>
    </message>
    <message>
        <source>The overall scan could not be finished because the disk could not be read. Only the partitions found until then are listed.</source>
        <translation>A verificação completa não pôde ser concluída porque não foi possível ler o disco. Apenas as partições encontradas até então são exibidas.</translation>
    </message>
    <message>
        <source>Are you sure you want to stop scanning?</source>
        <translation>Tem certeza de que deseja parar a verificação?</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Please select a partition</source>
        <translation>Selecione uma partição</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;Overall&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find your partition?</source>
        <translation>Não encontra sua partição?</translation>
    </message>
    <message>
        <source>Try Overall Scan your partitions</source>
        <translation>Experimente a verificação completa de partições</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;a href = &quot;PreVious&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;%1&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Previous Scan Result</source>
        <translation>Resultado da verificação anterior</translation>
    </message>
    <message>
        <source>Failed to load the image file, the program will go back to Home.</source>
        <translation>Falha ao carregar o arquivo de imagem, o programa voltará à tela inicial.</translation>
    </message>
    <message>
        <source>The disk is encrypted. The program will go back to Home.</source>
        <translation>O disco está criptografado. O programa voltará à tela inicial.</translation>
    </message>
    <message>
        <source>No partition found, a deep scan will be performed.</source>
        <translation>Nenhuma partição encontrada, será feita uma verificação profunda.</translation>
    </message>
    <message>
        <source>No partition was found on this disk.</source>
        <translation>Nenhuma partição foi encontrada neste disco.</translation>
    </message>
    <message>
        <source>The system settings cannot be opened on this computer.</source>
        <translation>Não é possível abrir as definições do sistema neste computador.</translation>
    </message>
    <message>
        <source>Allow Fennick to Get Full Access on your Mac to scan your lost files</source>
        <translation>Permita que o Fennick tenha acesso total ao seu Mac para procurar os ficheiros perdidos</translation>
    </message>
    <message>
        <source>Step1 Go to Systme Preferences&gt;Security&amp;Privacy&gt;General. </source>
        <translation>Passo 1 Abra Preferências do Sistema &gt; Segurança e Privacidade &gt; Geral.</translation>
    </message>
    <message>
        <source>Step2 &quot;Click the lock to make changes&quot;  amd enter Username and password to unlock.</source>
        <translation>Passo 2 Clique em &quot;Clique no cadeado para efetuar alterações&quot; e introduza o nome de utilizador e a palavra-passe.</translation>
    </message>
    <message>
        <source>Step3 Click &quot;Allow&quot; to get full access on your Mac to scan lost files. </source>
        <translation>Passo 3 Clique em &quot;Permitir&quot; para dar acesso total ao Fennick e procurar os ficheiros perdidos.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Startup disk is not accessible on &quot;macOS High Sierra&quot;. To run data recovery on &quot;macOS High Sierra&quot; please &quot;disable System Integrity Protection&quot; first.</source>
        <translation>O disco de arranque não está acessível no &quot;macOS High Sierra&quot;. Para recuperar dados no &quot;macOS High Sierra&quot;, &quot;desative primeiro a Proteção da Integridade do Sistema&quot;.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 1 Reboot the Mac and hold down &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; keys simultaneously after you hear the startup chime, this will boot OS X into Recovery Mode.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Passo 1 Reinicie o Mac e, ao ouvir o som de arranque, mantenha premidas ao mesmo tempo as teclas &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Command+R&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;; o OS X arranca no modo de recuperação.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 2 When the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;OS X Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; screen appears, pull down the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilities&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; menu at the top of the screen instead, and choose &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Passo 2 Quando aparecer o ecrã &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilitários do OS X&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;, abra antes o menu &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Utilitários&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; no topo do ecrã e escolha &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Step 3 In the &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; window, type in &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; and press &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; then restart your Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#484848;&quot;&gt;Passo 3 Na janela do &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Terminal&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;, escreva &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;csrutil disable&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt;, prima &lt;/span&gt;&lt;span style=&quot; font-weight:600; color:#000000;&quot;&gt;&quot;Enter&quot;&lt;/span&gt;&lt;span style=&quot; color:#484848;&quot;&gt; e depois reinicie o Mac.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>1. It needs to restart your Mac in the setup process, please take a picture of these steps first.                                                                                                                                    </source>
        <translation>1. O Mac tem de reiniciar durante o processo; tire primeiro uma fotografia destes passos.                                                                                                                                    </translation>
    </message>
    <message>
        <source>&lt;p&gt;2. If your Mac failed to enter Recovery mode, please refer to &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;Apple&apos;s Official Guide&lt;/span&gt;&lt;/a&gt; for macOS Recovery.&lt;/p&gt;</source>
        <translation>&lt;p&gt;2. Se o Mac não conseguir entrar no modo de recuperação, consulte o &lt;a href = &quot;Guide&quot;&gt;&lt;span style=&quot; underline; color:#0070c9;&quot;&gt;guia oficial da Apple&lt;/span&gt;&lt;/a&gt; sobre a recuperação do macOS.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Todos os arquivos</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Outros</translation>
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
        <source>Files View</source>
        <translation>Vista de arquivos</translation>
    </message>
    <message>
        <source>Tree View</source>
        <translation>Vista em árvore</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Found: %1 file(s)</source>
        <translation>Encontrados: %1 arquivo(s)</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found.</source>
        <translation>%1 em %2 arquivo(s) encontrados.</translation>
    </message>
    <message>
        <source>%1 in %2 file(s) found. %3 in %4 file(s) selected.</source>
        <translation>%1 em %2 arquivo(s) encontrados. %3 em %4 arquivo(s) selecionados.</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Scan completed, %1 missing files (%2) have been found.</source>
        <translation>Verificação concluída, foram encontrados %1 arquivos perdidos (%2).</translation>
    </message>
    <message>
        <source>Scan completed, no files have been found.</source>
        <translation>Verificação concluída, nenhum arquivo foi encontrado.</translation>
    </message>
    <message>
        <source>The disk image could not be opened, so it cannot be scanned.</source>
        <translation>Não foi possível abrir a imagem de disco, por isso ela não pode ser verificada.</translation>
    </message>
    <message>
        <source>The partition could not be read, so it cannot be scanned again.</source>
        <translation>Não foi possível ler a partição, por isso ela não pode ser verificada novamente.</translation>
    </message>
    <message>
        <source>Found: 0 file(s)</source>
        <translation>Encontrados: 0 arquivo(s)</translation>
    </message>
    <message>
        <source>0KB in 0 file(s) found.</source>
        <translation>0 KB em 0 arquivo(s) encontrados.</translation>
    </message>
    <message>
        <source>Scanning process cannot be resumed at this stage. Are your sure to stop the scanning now?</source>
        <translation>A verificação não poderá ser retomada. Tem certeza de que deseja parar a verificação agora?</translation>
    </message>
    <message>
        <source>Organizing files and folders, please wait...</source>
        <translation>Organizando arquivos e pastas, aguarde...</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Criar</translation>
    </message>
    <message>
        <source>Insert a USB or Hard Disk to create a Bootable media drive, then start up your crash Mac with this Bootable media drive.</source>
        <translation>Insira uma unidade USB ou um disco rígido para criar um suporte de arranque e depois inicie o seu Mac avariado com esse suporte.</translation>
    </message>
    <message>
        <source>Are you sure to cancel the process?</source>
        <translation>Tem a certeza de que pretende cancelar o processo?</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>Unidade USB</translation>
    </message>
    <message>
        <source>Please connect a USB flash drive</source>
        <translation>Ligue uma pen USB</translation>
    </message>
    <message>
        <source>Drive to erase: %1</source>
        <translation>Unidade a apagar: %1</translation>
    </message>
    <message>
        <source>The drive %1 is no longer the one that was listed. Nothing was erased. Please check the list of drives and choose again.</source>
        <translation>A unidade %1 já não é a que estava na lista. Nada foi apagado. Verifique a lista de unidades e escolha novamente.</translation>
    </message>
    <message>
        <source>Please insert CD or DVD</source>
        <translation>Insira um CD ou DVD</translation>
    </message>
    <message>
        <source>This operation will format and erase your USB flash drive/hard disk. Formatting will erase all your data on the selected drive. It&apos;s highly recommended that you back up your data before doing this operation. Are you sure to continue formatting this drive now?</source>
        <translation>Esta operação vai formatar e apagar a sua pen USB ou disco rígido. A formatação apaga todos os dados da unidade escolhida. Recomenda-se vivamente uma cópia de segurança antes. Pretende formatar esta unidade agora?</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formatar</translation>
    </message>
    <message>
        <source>Format USB flash drive</source>
        <translation>Formatar pen USB</translation>
    </message>
    <message>
        <source>Fennick can not write to this drive, please check your drive.</source>
        <translation>O Fennick não consegue escrever nesta unidade; verifique a unidade.</translation>
    </message>
    <message>
        <source>Format CD/DVD</source>
        <translation>Formatar CD/DVD</translation>
    </message>
    <message>
        <source>Formatting CD/DVD</source>
        <translation>A formatar o CD/DVD</translation>
    </message>
    <message>
        <source>Formatting USB flash drive...</source>
        <translation>A formatar a pen USB...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject CD/DVD...</source>
        <translation>A criar a unidade de arranque; não ejete o CD/DVD...</translation>
    </message>
    <message>
        <source>Creating bootable drive, please do not eject USB flash drive...</source>
        <translation>A criar a unidade de arranque; não retire a pen USB...</translation>
    </message>
    <message>
        <source>Downloading bootable media files...</source>
        <translation>A transferir ficheiros do suporte de arranque...</translation>
    </message>
    <message>
        <source>Bootable CD/DVD flash drive is created successfully!</source>
        <translation>O CD/DVD de arranque foi criado com êxito!</translation>
    </message>
    <message>
        <source>Bootable USB flash drive is created successfully!</source>
        <translation>A pen USB de arranque foi criada com êxito!</translation>
    </message>
    <message>
        <source>Steps to restart your crashed Mac:
1. Connect USB drive to your crashed Mac.
2. Press and hold the Option key when restarting Mac.
3. Select Fennick bootable media drive when it appears .</source>
        <translation>Passos para reiniciar o seu Mac avariado:
1. Ligue a unidade USB ao Mac avariado.
2. Mantenha premida a tecla Opção ao reiniciar o Mac.
3. Escolha o suporte de arranque Fennick quando aparecer.</translation>
    </message>
    <message>
        <source>Not enough space,please clean up your disk and retry.</source>
        <translation>Espaço insuficiente; liberte espaço no disco e tente novamente.</translation>
    </message>
    <message>
        <source>Downloading bootable media files failed. Please check your internet connection and retry.</source>
        <translation>Falha ao transferir os ficheiros do suporte de arranque. Verifique a ligação à Internet e tente novamente.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another CD/DVD.</source>
        <translation>Falha na formatação! Tente novamente ou use outro CD/DVD.</translation>
    </message>
    <message>
        <source>Format failed! Please retry or use another USB flash drive.</source>
        <translation>Falha na formatação! Tente novamente ou use outra pen USB.</translation>
    </message>
    <message>
        <source>The disk information is being refreshed</source>
        <translation>A atualizar as informações do disco</translation>
    </message>
    <message>
        <source>Create a bootable drive to recover data from the crashed Mac OSX.</source>
        <translation>Crie uma unidade de arranque para recuperar dados de um Mac OS X avariado.</translation>
    </message>
    <message>
        <source>Please select a USB device to create a bootable Media drive</source>
        <translation>Escolha um dispositivo USB para criar o suporte de arranque</translation>
    </message>
    <message>
        <source>Create USB bootable drive</source>
        <translation>Criar unidade USB de arranque</translation>
    </message>
    <message>
        <source>Create CD/DVD bootable drive</source>
        <translation>Criar CD/DVD de arranque</translation>
    </message>
    <message>
        <source>Bootable drive:</source>
        <translation>Unidade de arranque:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Nota:</translation>
    </message>
    <message>
        <source>1.All the data in the selected drive will be erased after it is formatted.
2.USB flash drive with at least 64GB is recommended to create bootable drive.</source>
        <translation>1. Ao formatar, todos os dados da unidade escolhida serão apagados.
2. Recomenda-se uma pen USB com pelo menos 64 GB.</translation>
    </message>
    <message>
        <source>Select a bootable drive</source>
        <translation>Escolher unidade</translation>
    </message>
    <message>
        <source>Download Bootable Media Files</source>
        <translation>Transferir ficheiros</translation>
    </message>
    <message>
        <source>Create bootable drive</source>
        <translation>Criar unidade de arranque</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>%1 item(s), %2</source>
        <translation>%1 item(ns), %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1 &lt;a href = &quot;AllRound&quot;&gt;&lt;span style=&quot; underline; color : #0070c9;&quot;&gt; %2&lt;/span&gt;&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Cannot find lost files? Try</source>
        <translation>Não encontra os arquivos perdidos? Experimente</translation>
    </message>
    <message>
        <source>Try All-Round Recovery</source>
        <translation>a Recuperação completa</translation>
    </message>
    <message>
        <source>Searching, please wait...</source>
        <translation>Pesquisando, aguarde...</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Recuperar</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Pesquisar</translation>
    </message>
    <message>
        <source>Not enough space, please change another partition!</source>
        <translation>Espaço insuficiente, escolha outra partição!</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Nova pasta</translation>
    </message>
    <message>
        <source>Name of the new folder:</source>
        <translation>Nome da nova pasta:</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created (%2).</source>
        <translation>Não foi possível criar a pasta &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>A folder name cannot be made of dots only or contain &quot;/&quot;.</source>
        <translation>O nome de uma pasta não pode ser formado apenas por pontos nem conter &quot;/&quot;.</translation>
    </message>
    <message>
        <source>Fennick cannot tell whether this folder lies on the disk being scanned. Saving there may overwrite the files you want to recover. Are you sure to save the data there?</source>
        <translation>O Fennick não consegue determinar se esta pasta está no disco que está sendo verificado. Salvar ali pode substituir os arquivos que você deseja recuperar. Tem certeza de que deseja salvar os dados ali?</translation>
    </message>
    <message>
        <source>Fennick cannot tell which user is signed in, so it cannot save files for you. Start Fennick from your own desktop session.</source>
        <translation>O Fennick não consegue determinar qual usuário está conectado e, por isso, não pode salvar arquivos para você. Inicie o Fennick na sua própria sessão da área de trabalho.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds %1, and Fennick reads only FAT, exFAT, NTFS, HFS+ and APFS.</source>
        <translation>Não foi possível ler o volume: ele contém %1, e o Fennick lê apenas FAT, exFAT, NTFS, HFS+ e APFS.</translation>
    </message>
    <message>
        <source>The volume could not be read: it holds no file system that Fennick reads (FAT, exFAT, NTFS, HFS+ or APFS).</source>
        <translation>Não foi possível ler o volume: ele não contém um sistema de arquivos que o Fennick leia (FAT, exFAT, NTFS, HFS+ ou APFS).</translation>
    </message>
    <message>
        <source>The volume could not be read: its device could not be opened.</source>
        <translation>Não foi possível ler o volume: não foi possível abrir o dispositivo.</translation>
    </message>
    <message>
        <source>The volume could not be read: reading from its device failed.</source>
        <translation>Não foi possível ler o volume: a leitura do dispositivo falhou.</translation>
    </message>
    <message>
        <source>The volume could not be read: its file system is damaged.</source>
        <translation>Não foi possível ler o volume: o sistema de arquivos está danificado.</translation>
    </message>
    <message>
        <source>The volume could not be read: it is encrypted.</source>
        <translation>Não foi possível ler o volume: ele está criptografado.</translation>
    </message>
    <message>
        <source>The volume could not be read (error %1).</source>
        <translation>Não foi possível ler o volume (erro %1).</translation>
    </message>
    <message>
        <source>Deep Scan can still find files by their contents, on any file system.</source>
        <translation>A Verificação profunda ainda pode encontrar arquivos pelo conteúdo, em qualquer sistema de arquivos.</translation>
    </message>
    <message>
        <source>Deep Scan only</source>
        <translation>Só Verificação profunda</translation>
    </message>
    <message>
        <source>%1 – Deep Scan only</source>
        <translation>%1 – só Verificação profunda</translation>
    </message>
    <message>
        <source>Deep Scan</source>
        <translation>Verificação profunda</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>Permission denied</source>
        <translation>Permissão negada</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>O disco é somente leitura</translation>
    </message>
    <message>
        <source>Not enough space on the disk</source>
        <translation>Espaço insuficiente no disco</translation>
    </message>
    <message>
        <source>The disk could not be read or written</source>
        <translation>Não foi possível ler ou gravar o disco</translation>
    </message>
    <message>
        <source>No such file or folder</source>
        <translation>Arquivo ou pasta inexistente</translation>
    </message>
    <message>
        <source>The file is too large for this disk</source>
        <translation>O arquivo é grande demais para este disco</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>O nome é longo demais</translation>
    </message>
    <message>
        <source>The device is not connected</source>
        <translation>O dispositivo não está conectado</translation>
    </message>
    <message>
        <source>A file or folder of that name already exists</source>
        <translation>Já existe um arquivo ou uma pasta com esse nome</translation>
    </message>
</context>
</TS>
