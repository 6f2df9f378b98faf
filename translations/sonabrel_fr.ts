<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>BatchJobsText</name>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>files</source>
        <translation>fichiers</translation>
    </message>
    <message>
        <source>%1 %2 not added to the Job Manager</source>
        <translation>%1 %2 non ajouté(s) au gestionnaire de tâches</translation>
    </message>
    <message>
        <source>

Reason:
%1 %2 did not contain %3

%4</source>
        <translation>

Raison :
%1 %2 ne contenai(en)t pas %3

%4</translation>
    </message>
    <message>
        <source>

Reason:
%1 %2 could not be read again

%3</source>
        <translation>

Raison :
%1 %2 n’a (n’ont) pas pu être relu(s)

%3</translation>
    </message>
    <message>
        <source>Not Added [%1]</source>
        <translation>Non ajoutés [%1]</translation>
    </message>
</context>
<context>
    <name>BatchLoader</name>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>files</source>
        <translation>fichiers</translation>
    </message>
    <message>
        <source>No Audio Tracks [%1]</source>
        <translation>Aucune piste audio [%1]</translation>
    </message>
    <message>
        <source>%1 %2 not added to batch list

Reason:
%1 %2 did not contain any audio tracks</source>
        <translation>%1 %2 non ajouté(s) à la liste du lot

Raison :
%1 %2 ne contenai(en)t aucune piste audio</translation>
    </message>
</context>
<context>
    <name>CodecDescription</name>
    <message>
        <source>AC3 Settings</source>
        <translation>Paramètres AC3</translation>
    </message>
    <message>
        <source>AAC Settings</source>
        <translation>Paramètres AAC</translation>
    </message>
    <message>
        <source>E-AC3 Settings</source>
        <translation>Paramètres E-AC3</translation>
    </message>
    <message>
        <source>DTS Settings</source>
        <translation>Paramètres DTS</translation>
    </message>
    <message>
        <source>Opus Settings</source>
        <translation>Paramètres Opus</translation>
    </message>
    <message>
        <source>MP3 Settings</source>
        <translation>Paramètres MP3</translation>
    </message>
    <message>
        <source>FLAC Settings</source>
        <translation>Paramètres FLAC</translation>
    </message>
    <message>
        <source>ALAC Settings</source>
        <translation>Paramètres ALAC</translation>
    </message>
    <message>
        <source>FDK-AAC Settings</source>
        <translation>Paramètres FDK-AAC</translation>
    </message>
    <message>
        <source>QAAC Settings</source>
        <translation>Paramètres QAAC</translation>
    </message>
    <message>
        <source>Track :</source>
        <translation>Piste :</translation>
    </message>
    <message>
        <source>Channels :</source>
        <translation>Canaux :</translation>
    </message>
    <message>
        <source>Bitrate :</source>
        <translation>Débit :</translation>
    </message>
    <message>
        <source>Quality :</source>
        <translation>Qualité :</translation>
    </message>
    <message>
        <source>Volume :</source>
        <translation>Volume :</translation>
    </message>
    <message>
        <source>Sample Rate :</source>
        <translation>Fréquence d&apos;échantillonnage :</translation>
    </message>
    <message>
        <source>Time Modification :</source>
        <translation>Modification du tempo :</translation>
    </message>
    <message>
        <source> Dolby Pro
Logic II</source>
        <translation> Dolby Pro
Logic II</translation>
    </message>
    <message>
        <source> Dolby Pro Logic II</source>
        <translation> Dolby Pro Logic II</translation>
    </message>
    <message>
        <source>Custom Command Line :</source>
        <translation>Ligne de commande personnalisée :</translation>
    </message>
    <message>
        <source>Track Name :</source>
        <translation>Nom de la piste :</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Paramètres avancés</translation>
    </message>
    <message>
        <source>VBR Quality :</source>
        <translation>Qualité VBR :</translation>
    </message>
    <message>
        <source> Variable
 Bit-Rate</source>
        <translation> Débit
 variable</translation>
    </message>
    <message>
        <source>VBR</source>
        <translation>VBR</translation>
    </message>
    <message>
        <source>ABR</source>
        <translation>ABR</translation>
    </message>
    <message>
        <source>*All settings are set to default below*</source>
        <translation>*Tous les paramètres ci-dessous sont par défaut*</translation>
    </message>
    <message>
        <source>Per Frame Metadata :</source>
        <translation>Métadonnées par trame :</translation>
    </message>
    <message>
        <source>Mixing Level :</source>
        <translation>Niveau de mixage :</translation>
    </message>
    <message>
        <source>Room Type :</source>
        <translation>Type de salle :</translation>
    </message>
    <message>
        <source>Copyright Bit :</source>
        <translation>Bit de copyright :</translation>
    </message>
    <message>
        <source>Dialogue Level (dB) :</source>
        <translation>Niveau de dialogue (dB) :</translation>
    </message>
    <message>
        <source>Dolby Surround Mode :</source>
        <translation>Mode Dolby Surround :</translation>
    </message>
    <message>
        <source>Original Bit Stream :</source>
        <translation>Flux binaire original :</translation>
    </message>
    <message>
        <source>Stereo Downmix Mode :</source>
        <translation>Mode de downmix stéréo :</translation>
    </message>
    <message>
        <source>Lt/Rt Center
Mix Level :</source>
        <translation>Niveau de mixage
centre Lt/Rt :</translation>
    </message>
    <message>
        <source>Lt/Rt Surround
Mix Level :</source>
        <translation>Niveau de mixage
surround Lt/Rt :</translation>
    </message>
    <message>
        <source>Lo/Ro Center
Mix Level :</source>
        <translation>Niveau de mixage
centre Lo/Ro :</translation>
    </message>
    <message>
        <source>Lo/Ro Surround
Mix Level :</source>
        <translation>Niveau de mixage
surround Lo/Ro :</translation>
    </message>
    <message>
        <source>Dolby Surround EX Mode :</source>
        <translation>Mode Dolby Surround EX :</translation>
    </message>
    <message>
        <source>Dolby Headphone Mode :</source>
        <translation>Mode Dolby Headphone :</translation>
    </message>
    <message>
        <source>A/D Converter Type :</source>
        <translation>Type de convertisseur A/N :</translation>
    </message>
    <message>
        <source>Stereo Rematrixing :</source>
        <translation>Rematriçage stéréo :</translation>
    </message>
    <message>
        <source>Channel Coupling :</source>
        <translation>Couplage des canaux :</translation>
    </message>
    <message>
        <source>Coupling Start Band :</source>
        <translation>Bande de début du couplage :</translation>
    </message>
    <message>
        <source>DTS Settings :</source>
        <translation>Paramètres DTS :</translation>
    </message>
    <message>
        <source>VBR :</source>
        <translation>VBR :</translation>
    </message>
    <message>
        <source>Mapping Family :</source>
        <translation>Famille de mappage :</translation>
    </message>
    <message>
        <source>Application:
*Default is &apos;Audio&apos;*</source>
        <translation>Application :
*Par défaut : &apos;Audio&apos;*</translation>
    </message>
    <message>
        <source>Frame Duration:
*Default is &apos;20&apos;*</source>
        <translation>Durée de trame :
*Par défaut : &apos;20&apos;*</translation>
    </message>
    <message>
        <source>Packet Loss:
*Default is &apos;0&apos;*</source>
        <translation>Perte de paquets :
*Par défaut : &apos;0&apos;*</translation>
    </message>
    <message>
        <source>Compression Level :</source>
        <translation>Niveau de compression :</translation>
    </message>
    <message>
        <source>LPC Algorithm :</source>
        <translation>Algorithme LPC :</translation>
    </message>
    <message>
        <source>LPC Coefficient Precision :</source>
        <translation>Précision des coefficients LPC :</translation>
    </message>
    <message>
        <source>LPC Passes :</source>
        <translation>Passes LPC :</translation>
    </message>
    <message>
        <source>Min-Prediction-Order :</source>
        <translation>Ordre de prédiction min. :</translation>
    </message>
    <message>
        <source>Max-Prediction-Order :</source>
        <translation>Ordre de prédiction max. :</translation>
    </message>
    <message>
        <source>Profile :</source>
        <translation>Profil :</translation>
    </message>
    <message>
        <source>Lowdelay SBR :</source>
        <translation>SBR à faible latence :</translation>
    </message>
    <message>
        <source>SBR Ratio :</source>
        <translation>Rapport SBR :</translation>
    </message>
    <message>
        <source>Gapless Mode :</source>
        <translation>Mode sans blanc :</translation>
    </message>
    <message>
        <source>Transport Format :</source>
        <translation>Format de transport :</translation>
    </message>
    <message>
        <source>Afterburner</source>
        <translation>Afterburner</translation>
    </message>
    <message>
        <source>CRC Check on
 ADTS Header</source>
        <translation>Contrôle CRC
 de l&apos;en-tête ADTS</translation>
    </message>
    <message>
        <source>SBR Delay</source>
        <translation>Retard SBR</translation>
    </message>
    <message>
        <source>Header Period</source>
        <translation>Période de l&apos;en-tête</translation>
    </message>
    <message>
        <source>Place Moov Box Before Mdat Box</source>
        <translation>Placer la boîte moov avant la boîte mdat</translation>
    </message>
    <message>
        <source>FDK-AAC Custom Command Line :</source>
        <translation>Ligne de commande FDK-AAC personnalisée :</translation>
    </message>
    <message>
        <source>FFMPEG Custom Command Line :</source>
        <translation>Ligne de commande FFMPEG personnalisée :</translation>
    </message>
    <message>
        <source>Title :</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Mode :</source>
        <translation>Mode :</translation>
    </message>
    <message>
        <source>T-VBR Quality :</source>
        <translation>Qualité T-VBR :</translation>
    </message>
    <message>
        <source>No Dither</source>
        <translation>Sans dithering</translation>
    </message>
    <message>
        <source>No Delay</source>
        <translation>Sans retard</translation>
    </message>
    <message>
        <source>No Optimize</source>
        <translation>Sans optimisation</translation>
    </message>
    <message>
        <source>High Efficiency</source>
        <translation>High Efficiency</translation>
    </message>
    <message>
        <source>Limiter</source>
        <translation>Limiteur</translation>
    </message>
    <message>
        <source>Threading</source>
        <translation>Multithread</translation>
    </message>
    <message>
        <source>Gain :</source>
        <translation>Gain :</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Normaliser</translation>
    </message>
    <message>
        <source>QAAC Custom Command Line :</source>
        <translation>Ligne de commande QAAC personnalisée :</translation>
    </message>
</context>
<context>
    <name>CodecProfile</name>
    <message>
        <source>You cannot use multiple &quot;-af&quot; filter commands at once. Instead combine the commands separated by a comma.
Example:

-af &quot;volume=0.1&quot;,&quot;atempo=23.976/24&quot;</source>
        <translation>Plusieurs commandes de filtre &quot;-af&quot; à la fois ne sont pas possibles. Regroupez plutôt les commandes en les séparant par une virgule.
Exemple :

-af &quot;volume=0.1&quot;,&quot;atempo=23.976/24&quot;</translation>
    </message>
</context>
<context>
    <name>CodecWindow</name>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
</context>
<context>
    <name>CommandLineText</name>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>option inconnue &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Usage: sonabrel [--portable] [media file]
Converts the audio of media files with FFmpeg. A media file named here is opened as
Input &gt; Open File opens it (only the first one when several are named).

  --portable  keep Runtime/ and Apps/ in the folder Sonabrel is started in
  --help      show this help and exit
  --version   show the version and exit

sonabrel --run-command &lt;command&gt; [--allow &lt;program&gt;]... [--output &lt;path&gt;]
runs a stored job command in the terminal, as the Debug progress view does.
</source>
        <translation>Usage : sonabrel [--portable] [fichier média]
Convertit l’audio de fichiers média avec FFmpeg. Un fichier média nommé ici est ouvert comme
Entrée &gt; Ouvrir un fichier l’ouvre (seulement le premier si plusieurs sont nommés).

  --portable  garder Runtime/ et Apps/ dans le dossier où Sonabrel est lancé
  --help      afficher cette aide et quitter
  --version   afficher la version et quitter

sonabrel --run-command &lt;commande&gt; [--allow &lt;programme&gt;]... [--output &lt;chemin&gt;]
exécute une commande de tâche enregistrée dans le terminal, comme la vue de progression Debug.
</translation>
    </message>
    <message>
        <source>Try &quot;sonabrel --help&quot; for the options.</source>
        <translation>&quot;sonabrel --help&quot; affiche les options.</translation>
    </message>
</context>
<context>
    <name>CommandModeText</name>
    <message>
        <source>Usage: sonabrel --run-command &lt;command&gt; [--allow &lt;program&gt;]... [--output &lt;path&gt;]</source>
        <translation>Usage : sonabrel --run-command &lt;commande&gt; [--allow &lt;programme&gt;]... [--output &lt;chemin&gt;]</translation>
    </message>
    <message>
        <source>The option &quot;%1&quot; needs a value.</source>
        <translation>L’option &quot;%1&quot; demande une valeur.</translation>
    </message>
    <message>
        <source>Unknown option &quot;%1&quot;.</source>
        <translation>Option inconnue &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The command has ended.</source>
        <translation>La commande est terminée.</translation>
    </message>
    <message>
        <source>The command has ended with an error.</source>
        <translation>La commande s’est terminée sur une erreur.</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Could Not Write to config.ini file, delete and try again</source>
        <translation>Impossible d’écrire le fichier config.ini, supprimez-le et réessayez</translation>
    </message>
    <message>
        <source>Could Not Write to profiles.ini file, delete and try again</source>
        <translation>Impossible d’écrire le fichier profiles.ini, supprimez-le et réessayez</translation>
    </message>
</context>
<context>
    <name>DependencyCheckText</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>The configured FFmpeg is not FFmpeg:
%1

The program was checked, and %2.

Jobs will fail until FFmpeg&apos;s path is set in the General Settings window or in the config.ini file.</source>
        <translation>Le FFmpeg configuré n’est pas FFmpeg :
%1

Le programme a été vérifié : %2.

Les tâches échoueront tant que le chemin de FFmpeg n’est pas défini dans la fenêtre Paramètres généraux ou dans le fichier config.ini.</translation>
    </message>
    <message>
        <source>Prompt!</source>
        <translation>Question !</translation>
    </message>
    <message>
        <source> found on system PATH, automatically setting path to location.

Note: This can be changed in the config.ini file or in the General Settings window</source>
        <translation> trouvé dans le chemin de recherche (PATH), le chemin y est défini automatiquement.

Remarque : cela peut être modifié dans le fichier config.ini ou dans la fenêtre Paramètres généraux</translation>
    </message>
    <message>
        <source>Delete Included ffmpeg?</source>
        <translation>Supprimer le FFmpeg fourni ?</translation>
    </message>
    <message>
        <source>Would you like to delete the included FFMPEG?</source>
        <translation>Voulez-vous supprimer le FFmpeg fourni ?</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Program will use the included </source>
        <translation>Le programme utilisera le </translation>
    </message>
    <message>
        <source> located in the </source>
        <translation> fourni, qui se trouve dans le dossier « </translation>
    </message>
    <message>
        <source> folder</source>
        <translation> »</translation>
    </message>
    <message>
        <source>FFMPEG is missing!</source>
        <translation>FFmpeg est absent !</translation>
    </message>
    <message>
        <source>Download </source>
        <translation>Téléchargez </translation>
    </message>
    <message>
        <source> and define the path to it in the </source>
        <translation> et indiquez son chemin dans la fenêtre </translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Paramètres généraux</translation>
    </message>
    <message>
        <source> window or place it in:</source>
        <translation> ou placez-le dans :</translation>
    </message>
    <message>
        <source> and restart the program.</source>
        <translation> puis redémarrez le programme.</translation>
    </message>
    <message>
        <source>Would you like to download ffmpeg now?</source>
        <translation>Voulez-vous télécharger FFmpeg maintenant ?</translation>
    </message>
    <message>
        <source>FFMPEG Not Found</source>
        <translation>FFmpeg introuvable</translation>
    </message>
</context>
<context>
    <name>DesktopOpeningText</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The folder does not exist:
%1</source>
        <translation>Le dossier n’existe pas :
%1</translation>
    </message>
    <message>
        <source>Could not open the folder:
%1

No program to open folders was found. Install xdg-utils and a file manager.</source>
        <translation>Impossible d’ouvrir le dossier :
%1

Aucun programme pour ouvrir les dossiers n’a été trouvé. Installez xdg-utils et un gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>Could not open the web page:
%1

No web browser was found. Install xdg-utils and a web browser. The address has been copied to the clipboard.</source>
        <translation>Impossible d’ouvrir la page web :
%1

Aucun navigateur web n’a été trouvé. Installez xdg-utils et un navigateur. L’adresse a été copiée dans le presse-papiers.</translation>
    </message>
    <message>
        <source>Could not start %1:
%2</source>
        <translation>Impossible de lancer %1 :
%2</translation>
    </message>
    <message>
        <source>no path is set</source>
        <translation>aucun chemin n’est défini</translation>
    </message>
</context>
<context>
    <name>Dts</name>
    <message>
        <source>You can only save &apos;DTS&apos; settings if &apos;DTS Settings&apos; is set to &apos;Encoder&apos;</source>
        <translation>Les réglages &apos;DTS&apos; ne peuvent être enregistrés que si &apos;DTS Settings&apos; est sur &apos;Encoder&apos;</translation>
    </message>
</context>
<context>
    <name>DtsSourceText</name>
    <message>
        <source>Reduce to Core</source>
        <translation>Reduce to Core</translation>
    </message>
    <message>
        <source>Extract HD Track</source>
        <translation>Extract HD Track</translation>
    </message>
    <message>
        <source>The DTS setting &quot;%1&quot; copies a DTS track as it is, but Track #%2 is %3, not DTS: the job would fail.

The copy modes (&quot;Reduce to Core&quot; and &quot;Extract HD Track&quot;) need a DTS source track. To convert any other track to DTS, choose &quot;DTS Encoder&quot; under &quot;DTS Settings :&quot; in the DTS settings window.</source>
        <translation>Le réglage DTS &quot;%1&quot; copie une piste DTS telle quelle, mais la piste Track #%2 est en %3, pas en DTS : la tâche échouerait.

Les modes de copie (&quot;Reduce to Core&quot; et &quot;Extract HD Track&quot;) demandent une piste source DTS. Pour convertir une autre piste en DTS, choisissez &quot;DTS Encoder&quot; sous &quot;DTS Settings :&quot; dans la fenêtre des réglages DTS.</translation>
    </message>
</context>
<context>
    <name>FfmpegCheckText</name>
    <message>
        <source>it could not be started (%1)</source>
        <translation>il n’a pas pu être lancé (%1)</translation>
    </message>
    <message>
        <source>run with -version, it did not end within %1 seconds</source>
        <translation>lancé avec -version, il ne s’est pas terminé en %1 secondes</translation>
    </message>
    <message>
        <source>run with -version, it printed nothing</source>
        <translation>lancé avec -version, il n’a rien affiché</translation>
    </message>
    <message>
        <source>run with -version, it answered &quot;%1&quot;</source>
        <translation>lancé avec -version, il a répondu &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>FileFilters</name>
    <message>
        <source>Media files</source>
        <translation>Fichiers multimédias</translation>
    </message>
</context>
<context>
    <name>IniFileText</name>
    <message>
        <source>The value of &quot;%1&quot; holds a line break and cannot be stored in %2</source>
        <translation>La valeur de &quot;%1&quot; contient un saut de ligne et ne peut pas être enregistrée dans %2</translation>
    </message>
    <message>
        <source>The value of &quot;%1&quot; holds a NUL character and cannot be stored in %2</source>
        <translation>La valeur de &quot;%1&quot; contient un caractère NUL et ne peut pas être enregistrée dans %2</translation>
    </message>
    <message>
        <source>The value of &quot;%1&quot; holds text that is not valid Unicode and cannot be stored in %2</source>
        <translation>La valeur de &quot;%1&quot; contient du texte qui n’est pas de l’Unicode valide et ne peut pas être enregistrée dans %2</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; of [%2] cannot be stored in %3</source>
        <translation>La clé &quot;%1&quot; de [%2] ne peut pas être enregistrée dans %3</translation>
    </message>
    <message>
        <source>The section name &quot;%1&quot; cannot be stored in %2</source>
        <translation>Le nom de section &quot;%1&quot; ne peut pas être enregistré dans %2</translation>
    </message>
    <message>
        <source>%1 is being changed by another copy of the program; it was left unchanged, try again</source>
        <translation>%1 est en cours de modification par une autre instance du programme ; il est resté inchangé, réessayez</translation>
    </message>
    <message>
        <source>Could not create the lock file %1, so %2 was left unchanged</source>
        <translation>Impossible de créer le fichier de verrou %1, %2 est donc resté inchangé</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2), so it was left unchanged</source>
        <translation>%1 ne peut pas être lu (%2), il est donc resté inchangé</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2) and could not be kept as %3, so it was left unchanged</source>
        <translation>%1 ne peut pas être lu (%2) et n’a pas pu être conservé sous %3, il est donc resté inchangé</translation>
    </message>
    <message>
        <source>The settings would not read back as they are, so %1 was left unchanged</source>
        <translation>Les réglages ne se reliraient pas tels quels, %1 est donc resté inchangé</translation>
    </message>
    <message>
        <source>%1 is damaged and could not be kept as %2 (%3), so it was left unchanged</source>
        <translation>%1 est endommagé et n’a pas pu être conservé sous %2 (%3), il est donc resté inchangé</translation>
    </message>
</context>
<context>
    <name>InputIntakeText</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Could not be read: </source>
        <translation>Lecture impossible : </translation>
    </message>
    <message>
        <source>No Audio Streams</source>
        <translation>Aucun flux audio</translation>
    </message>
    <message>
        <source>Does not contain any audio streams!</source>
        <translation>Ne contient aucun flux audio !</translation>
    </message>
</context>
<context>
    <name>JobStoreText</name>
    <message>
        <source>A job line is too long to be stored.</source>
        <translation>Une ligne de tâche est trop longue pour être enregistrée.</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>il dépasse %1</translation>
    </message>
    <message>
        <source>The job list is being changed by another copy of the program. Try again.</source>
        <translation>La liste des tâches est en cours de modification par une autre instance du programme. Réessayez.</translation>
    </message>
    <message>
        <source>The job list&apos;s lock file %1 cannot be created.</source>
        <translation>Le fichier de verrou de la liste des tâches %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>it does not begin like a job list</source>
        <translation>il ne commence pas comme une liste de tâches</translation>
    </message>
    <message>
        <source>it ends before its last byte</source>
        <translation>il se termine avant son dernier octet</translation>
    </message>
    <message>
        <source>a job line in it is not UTF-8 text</source>
        <translation>une ligne de tâche qu’il contient n’est pas du texte UTF-8</translation>
    </message>
    <message>
        <source>it holds a byte that has no meaning in a job list (%1 at offset %2)</source>
        <translation>il contient un octet qui n’a pas de sens dans une liste de tâches (%1 à la position %2)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Select Audio Codec...</source>
        <translation>Choisir le codec audio...</translation>
    </message>
</context>
<context>
    <name>MediaFileText</name>
    <message>
        <source>The file name is not valid UTF-8 text, so the file cannot be opened by its name. Rename the file and open it again</source>
        <translation>Le nom du fichier n’est pas du texte UTF-8 valide, le fichier ne peut donc pas être ouvert par son nom. Renommez le fichier et ouvrez-le à nouveau</translation>
    </message>
    <message>
        <source>The file does not exist</source>
        <translation>Le fichier n’existe pas</translation>
    </message>
    <message>
        <source>It is a folder</source>
        <translation>C’est un dossier</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Ce n’est pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>ProgressText</name>
    <message>
        <source>the progress line has no time field (fewer than three fields)</source>
        <translation>la ligne de progression n’a pas de champ de temps (moins de trois champs)</translation>
    </message>
    <message>
        <source>There was an error:</source>
        <translation>Une erreur s’est produite :</translation>
    </message>
    <message>
        <source>Additional info: </source>
        <translation>Informations complémentaires : </translation>
    </message>
    <message>
        <source>Would you like to report the error on the github tracker?</source>
        <translation>Voulez-vous signaler l’erreur sur le suivi de tickets GitHub ?</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Batch File Input</source>
        <translation>Traitement par lots : fichiers d’entrée</translation>
    </message>
    <message>
        <source>Batch File input</source>
        <translation>Traitement par lots : fichiers d’entrée</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Could not create the error log in &quot;%1&quot;: %2

Errors of this run will not be recorded.</source>
        <translation>Impossible de créer le journal d’erreurs dans &quot;%1&quot; : %2

Les erreurs de cette session ne seront pas enregistrées.</translation>
    </message>
    <message>
        <source>Sonabrel cannot create or enter the folder &quot;%1&quot; where it keeps its settings and logs.</source>
        <translation>Sonabrel ne peut pas créer ni ouvrir le dossier &quot;%1&quot; où il garde ses réglages et ses journaux.</translation>
    </message>
    <message>
        <source>The media reader %1 is missing, so no file can be read. Reinstall Sonabrel.</source>
        <translation>Le lecteur de médias %1 est absent, aucun fichier ne peut donc être lu. Réinstallez Sonabrel.</translation>
    </message>
</context>
<context>
    <name>QueueRunSummaryText</name>
    <message>
        <source>Job finished</source>
        <translation>Tâche terminée</translation>
    </message>
    <message>
        <source>Jobs stopped</source>
        <translation>Tâches arrêtées</translation>
    </message>
    <message>
        <source>All jobs finished</source>
        <translation>Toutes les tâches sont terminées</translation>
    </message>
    <message>
        <source>1 job completed</source>
        <translation>1 tâche terminée</translation>
    </message>
    <message>
        <source>%1 jobs completed</source>
        <translation>%1 tâches terminées</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, %1 en échec</translation>
    </message>
    <message>
        <source>, %1 cancelled</source>
        <translation>, %1 annulée(s)</translation>
    </message>
</context>
<context>
    <name>RunVerdictText</name>
    <message>
        <source>Error!</source>
        <translation>Erreur !</translation>
    </message>
    <message>
        <source>There was an error in job:</source>
        <translation>Une erreur s’est produite dans la tâche :</translation>
    </message>
    <message>
        <source>Codec : </source>
        <translation>Codec : </translation>
    </message>
    <message>
        <source> Please run job with program in debug mode</source>
        <translation> Veuillez lancer la tâche avec le programme en mode debug</translation>
    </message>
</context>
<context>
    <name>RunningOutputsText</name>
    <message>
        <source>The program ended while a job was running. What the job had written was kept under a name that shows it is not finished:</source>
        <translation>Le programme s’est arrêté pendant qu’une tâche tournait. Ce que la tâche avait écrit a été conservé sous un nom qui montre qu’il est inachevé :</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>The settings file %1 could not be read (%2). It was set aside as %3, and a new one with the default settings was written in its place.</source>
        <translation>Le fichier de réglages %1 n’a pas pu être lu (%2). Il a été mis de côté sous %3, et un nouveau avec les réglages par défaut a été écrit à sa place.</translation>
    </message>
    <message>
        <source>The settings file %1 was damaged and has been repaired: %2 of its lines could not be read and were left out (the first is line %3).

The damaged original is kept as %4</source>
        <translation>Le fichier de réglages %1 était endommagé et a été réparé : %2 de ses lignes n’ont pas pu être lues et ont été écartées (la première est la ligne %3).

L’original endommagé est conservé sous %4</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>StoredFileText</name>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>il dépasse %1</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
</context>
<context>
    <name>TerminalLaunchText</name>
    <message>
        <source>No terminal emulator was found on the search path (tried %1).</source>
        <translation>Aucun émulateur de terminal n’a été trouvé dans le chemin de recherche (essayés : %1).</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Speed and time left</source>
        <translation>Vitesse et temps restant</translation>
    </message>
</context>
<context>
    <name>TimeLeftText</name>
    <message>
        <source>Speed: %1</source>
        <translation>Vitesse : %1</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Temps restant : %1</translation>
    </message>
    <message>
        <source>All jobs: %1 left</source>
        <translation>Toutes les tâches : encore %1</translation>
    </message>
    <message>
        <source>1 job without duration</source>
        <translation>1 tâche sans durée</translation>
    </message>
    <message>
        <source>%1 jobs without duration</source>
        <translation>%1 tâches sans durée</translation>
    </message>
    <message>
        <source>All jobs: at least %1 left (%2)</source>
        <translation>Toutes les tâches : encore au moins %1 (%2)</translation>
    </message>
</context>
<context>
    <name>sonabrel::AboutWindow</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source> About </source>
        <translation> À propos </translation>
    </message>
    <message>
        <source>Development: </source>
        <translation>Développement : </translation>
    </message>
    <message>
        <source>Sonabrel developers</source>
        <translation>Les développeurs de Sonabrel</translation>
    </message>
    <message>
        <source>Contributors: </source>
        <translation>Contributeurs : </translation>
    </message>
    <message>
        <source>Power audio encoding GUI, that mostly uses FFMPEG at the heart. </source>
        <translation>Interface puissante d’encodage audio, qui repose surtout sur FFmpeg. </translation>
    </message>
    <message>
        <source> License </source>
        <translation> Licence </translation>
    </message>
    <message>
        <source>License</source>
        <translation>Licence</translation>
    </message>
</context>
<context>
    <name>sonabrel::AutoEncodeCommandWindow</name>
    <message>
        <source>Auto Encode Command</source>
        <translation>Commande de l’encodage auto</translation>
    </message>
</context>
<context>
    <name>sonabrel::BatchWindow</name>
    <message>
        <source>Checking file %1 of %2</source>
        <translation>Vérification du fichier %1 sur %2</translation>
    </message>
    <message>
        <source>Parsing - %1 of %2</source>
        <translation>Analyse - %1 sur %2</translation>
    </message>
    <message>
        <source>Batch Files</source>
        <translation>Fichiers du lot</translation>
    </message>
    <message>
        <source> Batch Processing Path </source>
        <translation> Dossier du traitement par lots </translation>
    </message>
    <message>
        <source>Batch Processing Path</source>
        <translation>Dossier du traitement par lots</translation>
    </message>
    <message>
        <source>Set Path</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Reset Batch Processing Path</source>
        <translation>Réinitialiser le dossier du traitement par lots</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Delete Selected
Item(s)</source>
        <translation>Supprimer la
sélection</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Tout supprimer</translation>
    </message>
    <message>
        <source>Extension Filter</source>
        <translation>Filtre d’extensions</translation>
    </message>
    <message>
        <source>Batch Audio Codec</source>
        <translation>Codec audio du lot</translation>
    </message>
    <message>
        <source>Codec Settings</source>
        <translation>Réglages du codec</translation>
    </message>
    <message>
        <source>Add Jobs to
Job Manager</source>
        <translation>Ajouter au
gestionnaire</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>Veuillez patienter</translation>
    </message>
    <message>
        <source>The batch window is still busy with the files given last.

Add more files once it has finished.</source>
        <translation>La fenêtre de traitement par lots est encore occupée avec les derniers fichiers donnés.

Ajoutez d’autres fichiers une fois qu’elle a terminé.</translation>
    </message>
    <message>
        <source>Select File(s)</source>
        <translation>Choisir des fichiers</translation>
    </message>
    <message>
        <source>Please wait, checking all files for audio...</source>
        <translation>Veuillez patienter, recherche d’audio dans tous les fichiers...</translation>
    </message>
    <message>
        <source>Prompt!</source>
        <translation>Question !</translation>
    </message>
    <message>
        <source>Delete selected item(s)?</source>
        <translation>Supprimer les éléments sélectionnés ?</translation>
    </message>
    <message>
        <source>Delete all items?</source>
        <translation>Supprimer tous les éléments ?</translation>
    </message>
    <message>
        <source>Job Manager</source>
        <translation>Gestionnaire de tâches</translation>
    </message>
    <message>
        <source>The batch processing path no longer exists:
%1

The outputs go to the folder of each input file.</source>
        <translation>Le dossier du traitement par lots n’existe plus :
%1

Les sorties vont dans le dossier de chaque fichier d’entrée.</translation>
    </message>
    <message>
        <source>File Input Directory</source>
        <translation>Dossier du fichier d’entrée</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The setting was not saved, config.ini is unchanged:

%1</source>
        <translation>Le réglage n’a pas été enregistré, config.ini est inchangé :

%1</translation>
    </message>
    <message>
        <source>Output Path Manual/Auto</source>
        <translation>Dossier de sortie manuel/auto</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Reset path to directory of input file?</source>
        <translation>Revenir au dossier du fichier d’entrée ?</translation>
    </message>
    <message>
        <source>Are you sure you want to close the window?
This will clear all inputs.</source>
        <translation>Voulez-vous vraiment fermer la fenêtre ?
Toutes les entrées seront effacées.</translation>
    </message>
</context>
<context>
    <name>sonabrel::CodecWindow</name>
    <message>
        <source>Track Tools</source>
        <translation>Outils de piste</translation>
    </message>
    <message>
        <source>View Audio Tracks</source>
        <translation>Afficher les pistes audio</translation>
    </message>
    <message>
        <source>Play Selected Audio Track  |  9 and 0 for Volume</source>
        <translation>Lire la piste audio choisie  |  9 et 0 pour le volume</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Save Current Settings</source>
        <translation>Enregistrer les réglages actuels</translation>
    </message>
    <message>
        <source>Reset Settings To Default</source>
        <translation>Rétablir les réglages par défaut</translation>
    </message>
    <message>
        <source>View Command</source>
        <translation>Afficher la commande</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Reset to 0</source>
        <translation>Remettre à 0</translation>
    </message>
    <message>
        <source>Set to %1</source>
        <translation>Mettre à %1</translation>
    </message>
    <message>
        <source>Right click for more options</source>
        <translation>Clic droit pour plus d’options</translation>
    </message>
    <message>
        <source>Copy Selected Text</source>
        <translation>Copier le texte sélectionné</translation>
    </message>
    <message>
        <source>Copy All Text</source>
        <translation>Copier tout le texte</translation>
    </message>
    <message>
        <source>Right click to copy</source>
        <translation>Clic droit pour copier</translation>
    </message>
    <message>
        <source>MPV (Media Player)</source>
        <translation>MPV (lecteur multimédia)</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to default settings?</source>
        <translation>Voulez-vous vraiment rétablir les réglages par défaut ?</translation>
    </message>
</context>
<context>
    <name>sonabrel::CodecWindowHost</name>
    <message>
        <source>%1 already opened</source>
        <translation>%1 est déjà ouvert</translation>
    </message>
    <message>
        <source>Close &quot;%1&quot; window before attempting to open settings for &quot;%2&quot; encoder</source>
        <translation>Fermez la fenêtre &quot;%1&quot; avant d’ouvrir les réglages de l’encodeur &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>sonabrel::CommandDisplayWindow</name>
    <message>
        <source>Display Command</source>
        <translation>Afficher la commande</translation>
    </message>
    <message>
        <source>Right click to copy</source>
        <translation>Clic droit pour copier</translation>
    </message>
    <message>
        <source>Copy Selected Text</source>
        <translation>Copier le texte sélectionné</translation>
    </message>
    <message>
        <source>Copy All Text</source>
        <translation>Copier tout le texte</translation>
    </message>
</context>
<context>
    <name>sonabrel::DownloadProgressWindow</name>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Are you sure you want to stop progress?</source>
        <translation>Voulez-vous vraiment arrêter l’opération ?</translation>
    </message>
</context>
<context>
    <name>sonabrel::EncodeRun</name>
    <message>
        <source>Error!</source>
        <translation>Erreur !</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The setting was not saved, config.ini is unchanged:

%1</source>
        <translation>Le réglage n’a pas été enregistré, config.ini est inchangé :

%1</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the encode?</source>
        <translation>Voulez-vous vraiment arrêter l’encodage ?</translation>
    </message>
</context>
<context>
    <name>sonabrel::ErrorWindow</name>
    <message>
        <source>Traceback Error(s)</source>
        <translation>Erreurs (traceback)</translation>
    </message>
    <message>
        <source>Right click to copy</source>
        <translation>Clic droit pour copier</translation>
    </message>
    <message>
        <source>Force Close Program</source>
        <translation>Forcer la fermeture</translation>
    </message>
    <message>
        <source>Report Error</source>
        <translation>Signaler l’erreur</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
</context>
<context>
    <name>sonabrel::FetchwellWindow</name>
    <message>
        <source> Paste Link </source>
        <translation> Coller le lien </translation>
    </message>
    <message>
        <source>Add Link</source>
        <translation>Ajouter le lien</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>Paste Link</source>
        <translation>Coller le lien</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source> Input </source>
        <translation> Entrée </translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source> Options </source>
        <translation> Options </translation>
    </message>
    <message>
        <source>Download Rate :</source>
        <translation>Débit de téléchargement :</translation>
    </message>
    <message>
        <source>Download Rate</source>
        <translation>Débit de téléchargement</translation>
    </message>
    <message>
        <source>Best Video + Audio
Muxed File</source>
        <translation>Meilleure vidéo + audio
dans un fichier</translation>
    </message>
    <message>
        <source>Audio Only</source>
        <translation>Audio seul</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Format vidéo</translation>
    </message>
    <message>
        <source>Audio Format</source>
        <translation>Format audio</translation>
    </message>
    <message>
        <source>Save Directory</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Start Job</source>
        <translation>Lancer la tâche</translation>
    </message>
    <message>
        <source>Looking up the link, please wait...</source>
        <translation>Consultation du lien, veuillez patienter...</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?

     Note: This will end all current tasks!</source>
        <translation>Voulez-vous vraiment quitter le programme ?

     Remarque : toutes les opérations en cours seront arrêtées !</translation>
    </message>
</context>
<context>
    <name>sonabrel::GeneralSettingsWindow</name>
    <message>
        <source>General Settings</source>
        <translation>Paramètres généraux</translation>
    </message>
    <message>
        <source> Paths </source>
        <translation> Chemins </translation>
    </message>
    <message>
        <source> Tool Paths </source>
        <translation> Chemins des outils </translation>
    </message>
    <message>
        <source>Set Path</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>QTfiles64 status</source>
        <translation>État de QTfiles64</translation>
    </message>
    <message>
        <source>Download QTfiles64</source>
        <translation>Télécharger QTfiles64</translation>
    </message>
    <message>
        <source>Open QTfiles64 Directory</source>
        <translation>Ouvrir le dossier QTfiles64</translation>
    </message>
    <message>
        <source>Changed tool paths are used from the next start of the program.</source>
        <translation>Les chemins d’outils modifiés servent dès le prochain démarrage du programme.</translation>
    </message>
    <message>
        <source> Save Paths </source>
        <translation> Dossiers de sortie </translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source> Manual/Auto Encode Path </source>
        <translation> Dossier de l’encodage manuel/auto </translation>
    </message>
    <message>
        <source> Batch Processing Path </source>
        <translation> Dossier du traitement par lots </translation>
    </message>
    <message>
        <source> Jobs </source>
        <translation> Tâches </translation>
    </message>
    <message>
        <source> Job Manager </source>
        <translation> Gestionnaire de tâches </translation>
    </message>
    <message>
        <source>Simultaneous jobs</source>
        <translation>Tâches simultanées</translation>
    </message>
    <message numerus="yes">
        <source>How many queued jobs &quot;Start All Jobs&quot; runs at the same time, from 1 to %n (the number of processor cores of this computer). Changes count from the next list run.</source>
        <translation>
            <numerusform>Combien de tâches de la liste tournent en même temps quand &quot;Lancer toutes les tâches&quot; les exécute : de 1 à %n (le nombre de cœurs de processeur de cet ordinateur). Les changements valent dès le prochain passage de la liste.</numerusform>
            <numerusform>Combien de tâches de la liste tournent en même temps quand &quot;Lancer toutes les tâches&quot; les exécute : de 1 à %n (le nombre de cœurs de processeur de cet ordinateur). Les changements valent dès le prochain passage de la liste.</numerusform>
        </translation>
    </message>
    <message>
        <source> Output </source>
        <translation> Sortie </translation>
    </message>
    <message>
        <source>Keep tags and cover art</source>
        <translation>Conserver les tags et la pochette</translation>
    </message>
    <message>
        <source>Converted files keep the input&apos;s tags (title, artist, album, track number and the others), the chosen track&apos;s own title and language, the chapters where the output format holds them, and the cover picture in MP3, FLAC, M4A and MP4 files. AC3, E-AC3 and DTS files hold none of them, and FDK-AAC and QAAC get the audio alone. Changes count from the next job.</source>
        <translation>Les fichiers convertis gardent les tags de l’entrée (titre, artiste, album, numéro de piste et les autres), le titre et la langue propres à la piste choisie, les chapitres là où le format de sortie les accepte, et l’image de pochette dans les fichiers MP3, FLAC, M4A et MP4. Les fichiers AC3, E-AC3 et DTS n’en gardent rien, et FDK-AAC et QAAC ne reçoivent que l’audio. Les changements valent dès la tâche suivante.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The setting was not saved, config.ini is unchanged:

%1</source>
        <translation>Le réglage n’a pas été enregistré, config.ini est inchangé :

%1</translation>
    </message>
    <message>
        <source>Not Installed</source>
        <translation>Non installé</translation>
    </message>
    <message>
        <source>File Input Directory</source>
        <translation>Dossier du fichier d’entrée</translation>
    </message>
    <message>
        <source>Select Location to &quot;%1&quot;</source>
        <translation>Choisir l’emplacement de &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The path of &quot;%1&quot; holds a double quote, which a tool path cannot hold:

%2

Rename the file or its folder and choose it again.</source>
        <translation>Le chemin de &quot;%1&quot; contient un guillemet droit, qu’un chemin d’outil ne peut pas contenir :

%2

Renommez le fichier ou son dossier et choisissez-le à nouveau.</translation>
    </message>
    <message>
        <source>Status: Ready</source>
        <translation>État : prêt</translation>
    </message>
    <message>
        <source>Status: Missing QTFiles</source>
        <translation>État : QTFiles manquants</translation>
    </message>
    <message>
        <source>Output Path Manual/Auto</source>
        <translation>Dossier de sortie manuel/auto</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Reset path to directory of input file?</source>
        <translation>Revenir au dossier du fichier d’entrée ?</translation>
    </message>
    <message>
        <source> Appearance </source>
        <translation> Apparence </translation>
    </message>
    <message>
        <source> Look </source>
        <translation> Aspect </translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>Sonabrel</source>
        <translation>Sonabrel</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>Sonabrel: the program&apos;s own dark look. Desktop: the style and colours of your desktop, light or dark as you chose them there.</source>
        <translation>Sonabrel : l&apos;aspect sombre propre au programme. Bureau : le style et les couleurs de votre bureau, clairs ou sombres selon votre choix.</translation>
    </message>
</context>
<context>
    <name>sonabrel::JobBlock</name>
    <message>
        <source>Encoding Progress</source>
        <translation>Progression de l’encodage</translation>
    </message>
    <message>
        <source>Input has no duration - progress bar is temporarily disabled</source>
        <translation>L’entrée n’a pas de durée - la barre de progression est provisoirement désactivée</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancel
All Jobs</source>
        <translation>Annuler toutes
les tâches</translation>
    </message>
</context>
<context>
    <name>sonabrel::JobManagerWindow</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Prompt!</source>
        <translation>Question !</translation>
    </message>
    <message>
        <source>Delete selected item?</source>
        <translation>Supprimer l’élément sélectionné ?</translation>
    </message>
    <message>
        <source>Delete all items?</source>
        <translation>Supprimer tous les éléments ?</translation>
    </message>
    <message>
        <source>Please select a job before continuing</source>
        <translation>Veuillez d’abord choisir une tâche</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the encode(s)?</source>
        <translation>Voulez-vous vraiment arrêter le ou les encodages ?</translation>
    </message>
    <message>
        <source>Are you sure you want to close the Jobs Manager window?
Note: This will end current tasks</source>
        <translation>Voulez-vous vraiment fermer le gestionnaire de tâches ?
Remarque : les opérations en cours seront arrêtées</translation>
    </message>
    <message>
        <source>Cancel
All Jobs</source>
        <translation>Annuler toutes
les tâches</translation>
    </message>
    <message>
        <source>&quot;%1&quot; with codec [%2]</source>
        <translation>&quot;%1&quot; avec le codec [%2]</translation>
    </message>
    <message>
        <source>Job Manager</source>
        <translation>Gestionnaire de tâches</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Tout supprimer</translation>
    </message>
    <message>
        <source>Start Selected Job</source>
        <translation>Lancer la tâche choisie</translation>
    </message>
    <message>
        <source>Start All Jobs</source>
        <translation>Lancer toutes les tâches</translation>
    </message>
    <message>
        <source> Encoding Progress </source>
        <translation> Progression de l’encodage </translation>
    </message>
    <message>
        <source>Time left for all jobs</source>
        <translation>Temps restant pour toutes les tâches</translation>
    </message>
    <message>
        <source> Options </source>
        <translation> Options </translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <source>Job Manager - (%1)</source>
        <translation>Gestionnaire de tâches - (%1)</translation>
    </message>
    <message>
        <source>The job list %1 could not be read any more (%2).

The unreadable file was kept as:
%3

The jobs listed in the Job Manager were saved in its place.</source>
        <translation>La liste des tâches %1 ne pouvait plus être lue (%2).

Le fichier illisible a été conservé sous :
%3

Les tâches affichées dans le gestionnaire de tâches ont été enregistrées à sa place.</translation>
    </message>
    <message>
        <source>1 job could still be read whole from it and is listed again</source>
        <translation>1 tâche pouvait encore y être lue en entier et figure de nouveau dans la liste</translation>
    </message>
    <message>
        <source>%1 jobs could still be read whole from it and are listed again</source>
        <translation>%1 tâches pouvaient encore y être lues en entier et figurent de nouveau dans la liste</translation>
    </message>
    <message>
        <source>1 byte of it could not be read</source>
        <translation>1 octet n’a pas pu en être lu</translation>
    </message>
    <message>
        <source>%1 bytes of it could not be read</source>
        <translation>%1 octets n’ont pas pu en être lus</translation>
    </message>
    <message>
        <source>The job list %1 could not be read (%2).

The unreadable file was kept as:
%3

%4; %5.</source>
        <translation>La liste des tâches %1 n’a pas pu être lue (%2).

Le fichier illisible a été conservé sous :
%3

%4 ; %5.</translation>
    </message>
    <message>
        <source>The job list %1 could not be read (%2).

The unreadable file was kept as:
%3

The Job Manager starts with an empty list.</source>
        <translation>La liste des tâches %1 n’a pas pu être lue (%2).

Le fichier illisible a été conservé sous :
%3

Le gestionnaire de tâches démarre avec une liste vide.</translation>
    </message>
</context>
<context>
    <name>sonabrel::JobQueue</name>
    <message>
        <source>The job list %1 cannot be read (%2) and could not be given another name to keep it.</source>
        <translation>La liste des tâches %1 ne peut pas être lue (%2) et n’a pas pu être renommée pour être conservée.</translation>
    </message>
    <message>
        <source>The job list could not be saved: %1</source>
        <translation>La liste des tâches n’a pas pu être enregistrée : %1</translation>
    </message>
    <message>
        <source>Input %1, codec %2, output %3</source>
        <translation>Entrée %1, codec %2, sortie %3</translation>
    </message>
</context>
<context>
    <name>sonabrel::MainWindow</name>
    <message>
        <source>Reading %1 ...</source>
        <translation>Lecture de %1...</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Open input menu or drag and drop a file...</source>
        <translation>Ouvrez le menu Entrée ou glissez-déposez un fichier...</translation>
    </message>
    <message>
        <source>Display
Command</source>
        <translation>Afficher la
commande</translation>
    </message>
    <message>
        <source>Display command-line...</source>
        <translation>Afficher la ligne de commande...</translation>
    </message>
    <message>
        <source>Codec Settings</source>
        <translation>Réglages du codec</translation>
    </message>
    <message>
        <source>Select Audio Codec</source>
        <translation>Choisir le codec audio</translation>
    </message>
    <message>
        <source>Configure selected audio codec..</source>
        <translation>Régler le codec audio choisi..</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Specify save location...</source>
        <translation>Indiquer l’emplacement de sortie...</translation>
    </message>
    <message>
        <source>Job Control</source>
        <translation>Contrôle des tâches</translation>
    </message>
    <message>
        <source>Auto Encode:
Last Used Options</source>
        <translation>Encodage auto :
derniers réglages</translation>
    </message>
    <message>
        <source>Right click for more options...</source>
        <translation>Clic droit pour plus d’options...</translation>
    </message>
    <message>
        <source>Add to Jobs List</source>
        <translation>Ajouter aux tâches</translation>
    </message>
    <message>
        <source>Add configured job to jobs list...</source>
        <translation>Ajouter la tâche réglée à la liste des tâches...</translation>
    </message>
    <message>
        <source>Start Job</source>
        <translation>Lancer la tâche</translation>
    </message>
    <message>
        <source>Start job..</source>
        <translation>Lancer la tâche..</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?

Warning:
This will end all current tasks, child-processes, and close all open windows!</source>
        <translation>Voulez-vous vraiment quitter le programme ?

Attention :
toutes les opérations et tous les processus enfants en cours seront arrêtés, et toutes les fenêtres ouvertes fermées !</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the config.ini file settings?</source>
        <translation>Voulez-vous vraiment réinitialiser les réglages du fichier config.ini ?</translation>
    </message>
    <message>
        <source>Please restart the program</source>
        <translation>Veuillez redémarrer le programme</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erreur !</translation>
    </message>
    <message>
        <source>&quot;Config.ini&quot; is already deleted, please restart the program</source>
        <translation>&quot;Config.ini&quot; est déjà supprimé, veuillez redémarrer le programme</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all log files?</source>
        <translation>Voulez-vous vraiment supprimer tous les fichiers journaux ?</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>All log directories have been cleaned, other then file in use</source>
        <translation>Tous les dossiers de journaux ont été vidés, sauf les fichiers en cours d’utilisation</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The setting was not saved, config.ini is unchanged:

%1</source>
        <translation>Le réglage n’a pas été enregistré, config.ini est inchangé :

%1</translation>
    </message>
    <message>
        <source>MediaInfo</source>
        <translation>MediaInfo</translation>
    </message>
    <message>
        <source>MPV (Media Player)</source>
        <translation>MPV (lecteur multimédia)</translation>
    </message>
    <message>
        <source>Select A File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Overwrite?</source>
        <translation>Écraser ?</translation>
    </message>
    <message>
        <source>Would you like to overwrite </source>
        <translation>Voulez-vous écraser </translation>
    </message>
    <message>
        <source>Input file has no duration, consider muxing elementary stream into mka/mkv/etc...

Progress bar is temporarily disabled</source>
        <translation>Le fichier d’entrée n’a pas de durée ; pensez à multiplexer le flux élémentaire en mka/mkv, etc.

La barre de progression est provisoirement désactivée</translation>
    </message>
    <message>
        <source>The command was not remembered for Auto Encode, profiles.ini is unchanged:

%1</source>
        <translation>La commande n’a pas été retenue pour l’encodage auto, profiles.ini est inchangé :

%1</translation>
    </message>
    <message>
        <source>Could not start the terminal </source>
        <translation>Impossible de lancer le terminal </translation>
    </message>
    <message>
        <source>Select New Save Location</source>
        <translation>Choisir un nouvel emplacement</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Open File         [CTRL + O]</source>
        <translation>Ouvrir un fichier         [CTRL + O]</translation>
    </message>
    <message>
        <source>File Batch         [CTRL + B]</source>
        <translation>Traitement par lots         [CTRL + B]</translation>
    </message>
    <message>
        <source>Job Manager    [CTRL + J]</source>
        <translation>Gestionnaire de tâches    [CTRL + J]</translation>
    </message>
    <message>
        <source>Reset GUI         [CTRL + R]</source>
        <translation>Réinitialiser l’interface         [CTRL + R]</translation>
    </message>
    <message>
        <source>Exit                   [ALT + F4]</source>
        <translation>Quitter                   [ALT + F4]</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Progress Output</source>
        <translation>Affichage de la progression</translation>
    </message>
    <message>
        <source>Progress Bars</source>
        <translation>Barres de progression</translation>
    </message>
    <message>
        <source>CMD Shell (Debug)</source>
        <translation>Shell CMD (debug)</translation>
    </message>
    <message>
        <source>Auto-Close Progress Window On Completion</source>
        <translation>Fermer la fenêtre de progression à la fin</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Window Location Settings     [CTRL + W]</source>
        <translation>Positions des fenêtres     [CTRL + W]</translation>
    </message>
    <message>
        <source>General Settings                    [CTRL + S]</source>
        <translation>Paramètres généraux                    [CTRL + S]</translation>
    </message>
    <message>
        <source>Reset Configuration File</source>
        <translation>Réinitialiser le fichier de configuration</translation>
    </message>
    <message>
        <source>Clean Log Files</source>
        <translation>Vider les fichiers journaux</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Fetchwell</source>
        <translation>Fetchwell</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Documentation                 [F1]</source>
        <translation>Documentation                 [F1]</translation>
    </message>
    <message>
        <source>Project Page</source>
        <translation>Page du projet</translation>
    </message>
    <message>
        <source>Report Error / Feature Request</source>
        <translation>Signaler une erreur / proposer une fonction</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Batch Process</source>
        <translation>Traitement par lots</translation>
    </message>
    <message>
        <source>Auto Encode</source>
        <translation>Encodage auto</translation>
    </message>
    <message>
        <source>Show Command</source>
        <translation>Afficher la commande</translation>
    </message>
    <message>
        <source>This will close all secondary windows, are you sure you want to continue?</source>
        <translation>Toutes les fenêtres secondaires seront fermées, voulez-vous vraiment continuer ?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; Info!</source>
        <translation>&quot;%1&quot; Info !</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already opened, closing window instead</source>
        <translation>&quot;%1&quot; est déjà ouvert, la fenêtre est fermée à la place</translation>
    </message>
</context>
<context>
    <name>sonabrel::MediaReader</name>
    <message>
        <source>The program is closing</source>
        <translation>Le programme se ferme</translation>
    </message>
    <message>
        <source>Reading the file took longer than %1 seconds; it may be damaged</source>
        <translation>La lecture du fichier a duré plus de %1 secondes ; il est peut-être endommagé</translation>
    </message>
    <message>
        <source>The media reader %1 could not be started: %2</source>
        <translation>Le lecteur de médias %1 n’a pas pu être lancé : %2</translation>
    </message>
    <message>
        <source>The media reader failed on this file</source>
        <translation>Le lecteur de médias a échoué sur ce fichier</translation>
    </message>
    <message>
        <source>The media reader gave no report</source>
        <translation>Le lecteur de médias n’a rendu aucun rapport</translation>
    </message>
</context>
<context>
    <name>sonabrel::ProgressWindow</name>
    <message>
        <source> Encoding Progress </source>
        <translation> Progression de l’encodage </translation>
    </message>
    <message>
        <source>Encoding Progress</source>
        <translation>Progression de l’encodage</translation>
    </message>
    <message>
        <source>Input has no duration - progress bar is temporarily disabled</source>
        <translation>L’entrée n’a pas de durée - la barre de progression est provisoirement désactivée</translation>
    </message>
    <message>
        <source> Options </source>
        <translation> Options </translation>
    </message>
    <message>
        <source>Automatically Close</source>
        <translation>Fermer automatiquement</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Open Output Directory</source>
        <translation>Ouvrir le dossier de sortie</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
</context>
<context>
    <name>sonabrel::StreamViewer</name>
    <message>
        <source>Audio Streams</source>
        <translation>Flux audio</translation>
    </message>
    <message>
        <source> Audio Streams </source>
        <translation> Flux audio </translation>
    </message>
    <message>
        <source>Copy Selected Text</source>
        <translation>Copier le texte sélectionné</translation>
    </message>
    <message>
        <source>Copy All Text</source>
        <translation>Copier tout le texte</translation>
    </message>
    <message>
        <source>Right click to copy</source>
        <translation>Clic droit pour copier</translation>
    </message>
</context>
<context>
    <name>sonabrel::TrackPicker</name>
    <message>
        <source>Audio Track Selection</source>
        <translation>Choix de la piste audio</translation>
    </message>
    <message>
        <source> Track Selection </source>
        <translation> Choix de la piste </translation>
    </message>
    <message>
        <source>Track Selection</source>
        <translation>Choix de la piste</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Confirm Track and Start</source>
        <translation>Confirmer la piste et lancer</translation>
    </message>
</context>
<context>
    <name>sonabrel::WindowLocationSettings</name>
    <message>
        <source>Window Location Settings</source>
        <translation>Positions des fenêtres</translation>
    </message>
    <message>
        <source>Checked: Automatically saves last window size/positions when closed</source>
        <translation>Coché : la taille et la position de la fenêtre sont enregistrées à la fermeture</translation>
    </message>
    <message>
        <source>Info: Right click inside each frame for more options</source>
        <translation>Info : clic droit dans chaque cadre pour plus d’options</translation>
    </message>
    <message>
        <source>Reset: &quot;%1&quot;</source>
        <translation>Réinitialiser : &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Reset: All &quot;%1&quot;</source>
        <translation>Tout réinitialiser : &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Check all &quot;%1&quot;</source>
        <translation>Tout cocher : &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all &quot;%1&quot; to default?</source>
        <translation>Voulez-vous vraiment rétablir tous les &quot;%1&quot; par défaut ?</translation>
    </message>
</context>
<context>
    <name>sonabrel::download::DownloadRun</name>
    <message>
        <source>Cannot write into the folder &quot;%1&quot;: %2</source>
        <translation>Impossible d’écrire dans le dossier &quot;%1&quot; : %2</translation>
    </message>
    <message>
        <source>yt-dlp stopped unexpectedly.</source>
        <translation>yt-dlp s’est arrêté de manière inattendue.</translation>
    </message>
    <message>
        <source>yt-dlp ended with exit code %1.</source>
        <translation>yt-dlp s’est terminé avec le code de sortie %1.</translation>
    </message>
</context>
</TS>
