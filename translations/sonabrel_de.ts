<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>BatchJobsText</name>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>%1 %2 not added to the Job Manager</source>
        <translation>%1 %2 nicht zur Auftragsverwaltung hinzugefügt</translation>
    </message>
    <message>
        <source>

Reason:
%1 %2 did not contain %3

%4</source>
        <translation>

Grund:
%1 %2 enthielt(en) keine %3

%4</translation>
    </message>
    <message>
        <source>

Reason:
%1 %2 could not be read again

%3</source>
        <translation>

Grund:
%1 %2 konnte(n) nicht erneut gelesen werden

%3</translation>
    </message>
    <message>
        <source>Not Added [%1]</source>
        <translation>Nicht hinzugefügt [%1]</translation>
    </message>
</context>
<context>
    <name>BatchLoader</name>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>No Audio Tracks [%1]</source>
        <translation>Keine Tonspuren [%1]</translation>
    </message>
    <message>
        <source>%1 %2 not added to batch list

Reason:
%1 %2 did not contain any audio tracks</source>
        <translation>%1 %2 nicht zur Stapelliste hinzugefügt

Grund:
%1 %2 enthielt(en) keine Tonspuren</translation>
    </message>
</context>
<context>
    <name>CodecDescription</name>
    <message>
        <source>AC3 Settings</source>
        <translation>AC3-Einstellungen</translation>
    </message>
    <message>
        <source>AAC Settings</source>
        <translation>AAC-Einstellungen</translation>
    </message>
    <message>
        <source>E-AC3 Settings</source>
        <translation>E-AC3-Einstellungen</translation>
    </message>
    <message>
        <source>DTS Settings</source>
        <translation>DTS-Einstellungen</translation>
    </message>
    <message>
        <source>Opus Settings</source>
        <translation>Opus-Einstellungen</translation>
    </message>
    <message>
        <source>MP3 Settings</source>
        <translation>MP3-Einstellungen</translation>
    </message>
    <message>
        <source>FLAC Settings</source>
        <translation>FLAC-Einstellungen</translation>
    </message>
    <message>
        <source>ALAC Settings</source>
        <translation>ALAC-Einstellungen</translation>
    </message>
    <message>
        <source>FDK-AAC Settings</source>
        <translation>FDK-AAC-Einstellungen</translation>
    </message>
    <message>
        <source>QAAC Settings</source>
        <translation>QAAC-Einstellungen</translation>
    </message>
    <message>
        <source>Track :</source>
        <translation>Spur :</translation>
    </message>
    <message>
        <source>Channels :</source>
        <translation>Kanäle :</translation>
    </message>
    <message>
        <source>Bitrate :</source>
        <translation>Bitrate :</translation>
    </message>
    <message>
        <source>Quality :</source>
        <translation>Qualität :</translation>
    </message>
    <message>
        <source>Volume :</source>
        <translation>Lautstärke :</translation>
    </message>
    <message>
        <source>Sample Rate :</source>
        <translation>Abtastrate :</translation>
    </message>
    <message>
        <source>Time Modification :</source>
        <translation>Tempoänderung :</translation>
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
        <translation>Eigene Befehlszeile :</translation>
    </message>
    <message>
        <source>Track Name :</source>
        <translation>Titel der Spur :</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message>
        <source>VBR Quality :</source>
        <translation>VBR-Qualität :</translation>
    </message>
    <message>
        <source> Variable
 Bit-Rate</source>
        <translation> Variable
 Bitrate</translation>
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
        <translation>*Alle Einstellungen unten stehen auf Standard*</translation>
    </message>
    <message>
        <source>Per Frame Metadata :</source>
        <translation>Metadaten je Frame :</translation>
    </message>
    <message>
        <source>Mixing Level :</source>
        <translation>Mischpegel :</translation>
    </message>
    <message>
        <source>Room Type :</source>
        <translation>Raumtyp :</translation>
    </message>
    <message>
        <source>Copyright Bit :</source>
        <translation>Copyright-Bit :</translation>
    </message>
    <message>
        <source>Dialogue Level (dB) :</source>
        <translation>Dialogpegel (dB) :</translation>
    </message>
    <message>
        <source>Dolby Surround Mode :</source>
        <translation>Dolby-Surround-Modus :</translation>
    </message>
    <message>
        <source>Original Bit Stream :</source>
        <translation>Original-Bitstrom :</translation>
    </message>
    <message>
        <source>Stereo Downmix Mode :</source>
        <translation>Stereo-Downmix-Modus :</translation>
    </message>
    <message>
        <source>Lt/Rt Center
Mix Level :</source>
        <translation>Lt/Rt-Center-
Mischpegel :</translation>
    </message>
    <message>
        <source>Lt/Rt Surround
Mix Level :</source>
        <translation>Lt/Rt-Surround-
Mischpegel :</translation>
    </message>
    <message>
        <source>Lo/Ro Center
Mix Level :</source>
        <translation>Lo/Ro-Center-
Mischpegel :</translation>
    </message>
    <message>
        <source>Lo/Ro Surround
Mix Level :</source>
        <translation>Lo/Ro-Surround-
Mischpegel :</translation>
    </message>
    <message>
        <source>Dolby Surround EX Mode :</source>
        <translation>Dolby-Surround-EX-Modus :</translation>
    </message>
    <message>
        <source>Dolby Headphone Mode :</source>
        <translation>Dolby-Headphone-Modus :</translation>
    </message>
    <message>
        <source>A/D Converter Type :</source>
        <translation>A/D-Wandlertyp :</translation>
    </message>
    <message>
        <source>Stereo Rematrixing :</source>
        <translation>Stereo-Rematrixing :</translation>
    </message>
    <message>
        <source>Channel Coupling :</source>
        <translation>Kanalkopplung :</translation>
    </message>
    <message>
        <source>Coupling Start Band :</source>
        <translation>Startband der Kopplung :</translation>
    </message>
    <message>
        <source>DTS Settings :</source>
        <translation>DTS-Einstellungen :</translation>
    </message>
    <message>
        <source>VBR :</source>
        <translation>VBR :</translation>
    </message>
    <message>
        <source>Mapping Family :</source>
        <translation>Mapping-Familie :</translation>
    </message>
    <message>
        <source>Application:
*Default is &apos;Audio&apos;*</source>
        <translation>Anwendung:
*Standard ist &apos;Audio&apos;*</translation>
    </message>
    <message>
        <source>Frame Duration:
*Default is &apos;20&apos;*</source>
        <translation>Framedauer:
*Standard ist &apos;20&apos;*</translation>
    </message>
    <message>
        <source>Packet Loss:
*Default is &apos;0&apos;*</source>
        <translation>Paketverlust:
*Standard ist &apos;0&apos;*</translation>
    </message>
    <message>
        <source>Compression Level :</source>
        <translation>Kompressionsstufe :</translation>
    </message>
    <message>
        <source>LPC Algorithm :</source>
        <translation>LPC-Algorithmus :</translation>
    </message>
    <message>
        <source>LPC Coefficient Precision :</source>
        <translation>Genauigkeit der LPC-Koeffizienten :</translation>
    </message>
    <message>
        <source>LPC Passes :</source>
        <translation>LPC-Durchläufe :</translation>
    </message>
    <message>
        <source>Min-Prediction-Order :</source>
        <translation>Min. Prädiktionsordnung :</translation>
    </message>
    <message>
        <source>Max-Prediction-Order :</source>
        <translation>Max. Prädiktionsordnung :</translation>
    </message>
    <message>
        <source>Profile :</source>
        <translation>Profil :</translation>
    </message>
    <message>
        <source>Lowdelay SBR :</source>
        <translation>SBR mit geringer Latenz :</translation>
    </message>
    <message>
        <source>SBR Ratio :</source>
        <translation>SBR-Verhältnis :</translation>
    </message>
    <message>
        <source>Gapless Mode :</source>
        <translation>Lückenlos-Modus :</translation>
    </message>
    <message>
        <source>Transport Format :</source>
        <translation>Transportformat :</translation>
    </message>
    <message>
        <source>Afterburner</source>
        <translation>Afterburner</translation>
    </message>
    <message>
        <source>CRC Check on
 ADTS Header</source>
        <translation>CRC-Prüfung im
 ADTS-Header</translation>
    </message>
    <message>
        <source>SBR Delay</source>
        <translation>SBR-Verzögerung</translation>
    </message>
    <message>
        <source>Header Period</source>
        <translation>Header-Intervall</translation>
    </message>
    <message>
        <source>Place Moov Box Before Mdat Box</source>
        <translation>Moov-Box vor die Mdat-Box setzen</translation>
    </message>
    <message>
        <source>FDK-AAC Custom Command Line :</source>
        <translation>Eigene FDK-AAC-Befehlszeile :</translation>
    </message>
    <message>
        <source>FFMPEG Custom Command Line :</source>
        <translation>Eigene FFMPEG-Befehlszeile :</translation>
    </message>
    <message>
        <source>Title :</source>
        <translation>Titel :</translation>
    </message>
    <message>
        <source>Mode :</source>
        <translation>Modus :</translation>
    </message>
    <message>
        <source>T-VBR Quality :</source>
        <translation>T-VBR-Qualität :</translation>
    </message>
    <message>
        <source>No Dither</source>
        <translation>Kein Dithering</translation>
    </message>
    <message>
        <source>No Delay</source>
        <translation>Keine Verzögerung</translation>
    </message>
    <message>
        <source>No Optimize</source>
        <translation>Keine Optimierung</translation>
    </message>
    <message>
        <source>High Efficiency</source>
        <translation>High Efficiency</translation>
    </message>
    <message>
        <source>Limiter</source>
        <translation>Limiter</translation>
    </message>
    <message>
        <source>Threading</source>
        <translation>Mehrere Threads</translation>
    </message>
    <message>
        <source>Gain :</source>
        <translation>Verstärkung :</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Normalisieren</translation>
    </message>
    <message>
        <source>QAAC Custom Command Line :</source>
        <translation>Eigene QAAC-Befehlszeile :</translation>
    </message>
</context>
<context>
    <name>CodecProfile</name>
    <message>
        <source>You cannot use multiple &quot;-af&quot; filter commands at once. Instead combine the commands separated by a comma.
Example:

-af &quot;volume=0.1&quot;,&quot;atempo=23.976/24&quot;</source>
        <translation>Mehrere &quot;-af&quot;-Filterbefehle gleichzeitig sind nicht möglich. Fassen Sie die Befehle stattdessen durch Kommas getrennt zusammen.
Beispiel:

-af &quot;volume=0.1&quot;,&quot;atempo=23.976/24&quot;</translation>
    </message>
</context>
<context>
    <name>CodecWindow</name>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>CommandLineText</name>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option &quot;%1&quot;</translation>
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
        <translation>Aufruf: sonabrel [--portable] [Mediendatei]
Wandelt den Ton von Mediendateien mit FFmpeg um. Eine hier genannte Mediendatei wird so geöffnet,
wie Eingabe &gt; Datei öffnen sie öffnet (nur die erste, wenn mehrere genannt sind).

  --portable  Runtime/ und Apps/ im Ordner halten, in dem Sonabrel gestartet wird
  --help      diese Hilfe zeigen und beenden
  --version   die Version zeigen und beenden

sonabrel --run-command &lt;Befehl&gt; [--allow &lt;Programm&gt;]... [--output &lt;Pfad&gt;]
führt einen gespeicherten Auftragsbefehl im Terminal aus, wie es die Debug-Fortschrittsansicht tut.
</translation>
    </message>
    <message>
        <source>Try &quot;sonabrel --help&quot; for the options.</source>
        <translation>&quot;sonabrel --help&quot; zeigt die Optionen.</translation>
    </message>
</context>
<context>
    <name>CommandModeText</name>
    <message>
        <source>Usage: sonabrel --run-command &lt;command&gt; [--allow &lt;program&gt;]... [--output &lt;path&gt;]</source>
        <translation>Aufruf: sonabrel --run-command &lt;Befehl&gt; [--allow &lt;Programm&gt;]... [--output &lt;Pfad&gt;]</translation>
    </message>
    <message>
        <source>The option &quot;%1&quot; needs a value.</source>
        <translation>Die Option &quot;%1&quot; braucht einen Wert.</translation>
    </message>
    <message>
        <source>Unknown option &quot;%1&quot;.</source>
        <translation>Unbekannte Option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The command has ended.</source>
        <translation>Der Befehl ist beendet.</translation>
    </message>
    <message>
        <source>The command has ended with an error.</source>
        <translation>Der Befehl ist mit einem Fehler beendet.</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Could Not Write to config.ini file, delete and try again</source>
        <translation>Die Datei config.ini konnte nicht geschrieben werden, löschen Sie sie und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Could Not Write to profiles.ini file, delete and try again</source>
        <translation>Die Datei profiles.ini konnte nicht geschrieben werden, löschen Sie sie und versuchen Sie es erneut</translation>
    </message>
</context>
<context>
    <name>DependencyCheckText</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The configured FFmpeg is not FFmpeg:
%1

The program was checked, and %2.

Jobs will fail until FFmpeg&apos;s path is set in the General Settings window or in the config.ini file.</source>
        <translation>Das eingestellte FFmpeg ist kein FFmpeg:
%1

Das Programm wurde geprüft: %2.

Aufträge schlagen fehl, bis der Pfad zu FFmpeg im Fenster Allgemeine Einstellungen oder in der Datei config.ini gesetzt ist.</translation>
    </message>
    <message>
        <source>Prompt!</source>
        <translation>Rückfrage!</translation>
    </message>
    <message>
        <source> found on system PATH, automatically setting path to location.

Note: This can be changed in the config.ini file or in the General Settings window</source>
        <translation> im Suchpfad (PATH) gefunden, der Pfad wird automatisch darauf gesetzt.

Hinweis: Das lässt sich in der Datei config.ini oder im Fenster Allgemeine Einstellungen ändern</translation>
    </message>
    <message>
        <source>Delete Included ffmpeg?</source>
        <translation>Mitgeliefertes FFmpeg löschen?</translation>
    </message>
    <message>
        <source>Would you like to delete the included FFMPEG?</source>
        <translation>Möchten Sie das mitgelieferte FFmpeg löschen?</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Program will use the included </source>
        <translation>Das Programm verwendet das mitgelieferte </translation>
    </message>
    <message>
        <source> located in the </source>
        <translation> im </translation>
    </message>
    <message>
        <source> folder</source>
        <translation>-Ordner</translation>
    </message>
    <message>
        <source>FFMPEG is missing!</source>
        <translation>FFmpeg fehlt!</translation>
    </message>
    <message>
        <source>Download </source>
        <translation>Laden Sie </translation>
    </message>
    <message>
        <source> and define the path to it in the </source>
        <translation> herunter und legen Sie den Pfad dazu im Fenster </translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source> window or place it in:</source>
        <translation> fest oder legen Sie es hier ab:</translation>
    </message>
    <message>
        <source> and restart the program.</source>
        <translation> und starten Sie das Programm neu.</translation>
    </message>
    <message>
        <source>Would you like to download ffmpeg now?</source>
        <translation>Möchten Sie FFmpeg jetzt herunterladen?</translation>
    </message>
    <message>
        <source>FFMPEG Not Found</source>
        <translation>FFmpeg nicht gefunden</translation>
    </message>
</context>
<context>
    <name>DesktopOpeningText</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The folder does not exist:
%1</source>
        <translation>Der Ordner existiert nicht:
%1</translation>
    </message>
    <message>
        <source>Could not open the folder:
%1

No program to open folders was found. Install xdg-utils and a file manager.</source>
        <translation>Der Ordner konnte nicht geöffnet werden:
%1

Es wurde kein Programm zum Öffnen von Ordnern gefunden. Installieren Sie xdg-utils und einen Dateimanager.</translation>
    </message>
    <message>
        <source>Could not open the web page:
%1

No web browser was found. Install xdg-utils and a web browser. The address has been copied to the clipboard.</source>
        <translation>Die Webseite konnte nicht geöffnet werden:
%1

Es wurde kein Webbrowser gefunden. Installieren Sie xdg-utils und einen Webbrowser. Die Adresse wurde in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>Could not start %1:
%2</source>
        <translation>%1 konnte nicht gestartet werden:
%2</translation>
    </message>
    <message>
        <source>no path is set</source>
        <translation>es ist kein Pfad gesetzt</translation>
    </message>
</context>
<context>
    <name>Dts</name>
    <message>
        <source>You can only save &apos;DTS&apos; settings if &apos;DTS Settings&apos; is set to &apos;Encoder&apos;</source>
        <translation>&apos;DTS&apos;-Einstellungen lassen sich nur speichern, wenn &apos;DTS Settings&apos; auf &apos;Encoder&apos; steht</translation>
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
        <translation>Die DTS-Einstellung &quot;%1&quot; kopiert eine DTS-Spur unverändert, aber Track #%2 ist %3, nicht DTS: Der Auftrag würde fehlschlagen.

Die Kopiermodi (&quot;Reduce to Core&quot; und &quot;Extract HD Track&quot;) brauchen eine DTS-Quellspur. Um eine andere Spur in DTS umzuwandeln, wählen Sie im DTS-Einstellungsfenster unter &quot;DTS Settings :&quot; den Eintrag &quot;DTS Encoder&quot;.</translation>
    </message>
</context>
<context>
    <name>FfmpegCheckText</name>
    <message>
        <source>it could not be started (%1)</source>
        <translation>es konnte nicht gestartet werden (%1)</translation>
    </message>
    <message>
        <source>run with -version, it did not end within %1 seconds</source>
        <translation>mit -version gestartet, endete es nicht innerhalb von %1 Sekunden</translation>
    </message>
    <message>
        <source>run with -version, it printed nothing</source>
        <translation>mit -version gestartet, gab es nichts aus</translation>
    </message>
    <message>
        <source>run with -version, it answered &quot;%1&quot;</source>
        <translation>mit -version gestartet, antwortete es &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>FileFilters</name>
    <message>
        <source>Media files</source>
        <translation>Mediendateien</translation>
    </message>
</context>
<context>
    <name>IniFileText</name>
    <message>
        <source>The value of &quot;%1&quot; holds a line break and cannot be stored in %2</source>
        <translation>Der Wert von &quot;%1&quot; enthält einen Zeilenumbruch und kann nicht in %2 gespeichert werden</translation>
    </message>
    <message>
        <source>The value of &quot;%1&quot; holds a NUL character and cannot be stored in %2</source>
        <translation>Der Wert von &quot;%1&quot; enthält ein NUL-Zeichen und kann nicht in %2 gespeichert werden</translation>
    </message>
    <message>
        <source>The value of &quot;%1&quot; holds text that is not valid Unicode and cannot be stored in %2</source>
        <translation>Der Wert von &quot;%1&quot; enthält Text, der kein gültiges Unicode ist, und kann nicht in %2 gespeichert werden</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; of [%2] cannot be stored in %3</source>
        <translation>Der Schlüssel &quot;%1&quot; von [%2] kann nicht in %3 gespeichert werden</translation>
    </message>
    <message>
        <source>The section name &quot;%1&quot; cannot be stored in %2</source>
        <translation>Der Abschnittsname &quot;%1&quot; kann nicht in %2 gespeichert werden</translation>
    </message>
    <message>
        <source>%1 is being changed by another copy of the program; it was left unchanged, try again</source>
        <translation>%1 wird gerade von einer anderen Instanz des Programms geändert; die Datei blieb unverändert, versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Could not create the lock file %1, so %2 was left unchanged</source>
        <translation>Die Sperrdatei %1 konnte nicht angelegt werden, daher blieb %2 unverändert</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2), so it was left unchanged</source>
        <translation>%1 kann nicht gelesen werden (%2) und blieb daher unverändert</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2) and could not be kept as %3, so it was left unchanged</source>
        <translation>%1 kann nicht gelesen werden (%2) und konnte nicht als %3 aufbewahrt werden, daher blieb die Datei unverändert</translation>
    </message>
    <message>
        <source>The settings would not read back as they are, so %1 was left unchanged</source>
        <translation>Die Einstellungen ließen sich nicht unverändert zurücklesen, daher blieb %1 unverändert</translation>
    </message>
    <message>
        <source>%1 is damaged and could not be kept as %2 (%3), so it was left unchanged</source>
        <translation>%1 ist beschädigt und konnte nicht als %2 aufbewahrt werden (%3), daher blieb die Datei unverändert</translation>
    </message>
</context>
<context>
    <name>InputIntakeText</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Could not be read: </source>
        <translation>Konnte nicht gelesen werden: </translation>
    </message>
    <message>
        <source>No Audio Streams</source>
        <translation>Keine Audiostreams</translation>
    </message>
    <message>
        <source>Does not contain any audio streams!</source>
        <translation>Enthält keine Audiostreams!</translation>
    </message>
</context>
<context>
    <name>JobStoreText</name>
    <message>
        <source>A job line is too long to be stored.</source>
        <translation>Eine Auftragszeile ist zu lang, um gespeichert zu werden.</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>sie ist größer als %1</translation>
    </message>
    <message>
        <source>The job list is being changed by another copy of the program. Try again.</source>
        <translation>Die Auftragsliste wird gerade von einer anderen Instanz des Programms geändert. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The job list&apos;s lock file %1 cannot be created.</source>
        <translation>Die Sperrdatei der Auftragsliste %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>it does not begin like a job list</source>
        <translation>sie beginnt nicht wie eine Auftragsliste</translation>
    </message>
    <message>
        <source>it ends before its last byte</source>
        <translation>sie endet vor ihrem letzten Byte</translation>
    </message>
    <message>
        <source>a job line in it is not UTF-8 text</source>
        <translation>eine Auftragszeile darin ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>it holds a byte that has no meaning in a job list (%1 at offset %2)</source>
        <translation>sie enthält ein Byte, das in einer Auftragsliste keine Bedeutung hat (%1 an Position %2)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Select Audio Codec...</source>
        <translation>Audio-Codec wählen ...</translation>
    </message>
</context>
<context>
    <name>MediaFileText</name>
    <message>
        <source>The file name is not valid UTF-8 text, so the file cannot be opened by its name. Rename the file and open it again</source>
        <translation>Der Dateiname ist kein gültiger UTF-8-Text, daher lässt sich die Datei nicht über ihren Namen öffnen. Benennen Sie die Datei um und öffnen Sie sie erneut</translation>
    </message>
    <message>
        <source>The file does not exist</source>
        <translation>Die Datei existiert nicht</translation>
    </message>
    <message>
        <source>It is a folder</source>
        <translation>Es ist ein Ordner</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Es ist keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>ProgressText</name>
    <message>
        <source>the progress line has no time field (fewer than three fields)</source>
        <translation>die Fortschrittszeile hat kein Zeitfeld (weniger als drei Felder)</translation>
    </message>
    <message>
        <source>There was an error:</source>
        <translation>Es ist ein Fehler aufgetreten:</translation>
    </message>
    <message>
        <source>Additional info: </source>
        <translation>Weitere Angaben: </translation>
    </message>
    <message>
        <source>Would you like to report the error on the github tracker?</source>
        <translation>Möchten Sie den Fehler im Issue-Tracker auf GitHub melden?</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Batch File Input</source>
        <translation>Stapelverarbeitung: Eingabedateien</translation>
    </message>
    <message>
        <source>Batch File input</source>
        <translation>Stapelverarbeitung: Eingabedateien</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Could not create the error log in &quot;%1&quot;: %2

Errors of this run will not be recorded.</source>
        <translation>Das Fehlerprotokoll in &quot;%1&quot; konnte nicht angelegt werden: %2

Fehler dieses Programmlaufs werden nicht aufgezeichnet.</translation>
    </message>
    <message>
        <source>Sonabrel cannot create or enter the folder &quot;%1&quot; where it keeps its settings and logs.</source>
        <translation>Sonabrel kann den Ordner &quot;%1&quot;, in dem es seine Einstellungen und Protokolle ablegt, nicht anlegen oder öffnen.</translation>
    </message>
    <message>
        <source>The media reader %1 is missing, so no file can be read. Reinstall Sonabrel.</source>
        <translation>Der Medienleser %1 fehlt, daher kann keine Datei gelesen werden. Installieren Sie Sonabrel neu.</translation>
    </message>
</context>
<context>
    <name>QueueRunSummaryText</name>
    <message>
        <source>Job finished</source>
        <translation>Auftrag beendet</translation>
    </message>
    <message>
        <source>Jobs stopped</source>
        <translation>Aufträge angehalten</translation>
    </message>
    <message>
        <source>All jobs finished</source>
        <translation>Alle Aufträge beendet</translation>
    </message>
    <message>
        <source>1 job completed</source>
        <translation>1 Auftrag abgeschlossen</translation>
    </message>
    <message>
        <source>%1 jobs completed</source>
        <translation>%1 Aufträge abgeschlossen</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, %1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>, %1 cancelled</source>
        <translation>, %1 abgebrochen</translation>
    </message>
</context>
<context>
    <name>RunVerdictText</name>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>There was an error in job:</source>
        <translation>Im Auftrag ist ein Fehler aufgetreten:</translation>
    </message>
    <message>
        <source>Codec : </source>
        <translation>Codec: </translation>
    </message>
    <message>
        <source> Please run job with program in debug mode</source>
        <translation> Bitte führen Sie den Auftrag im Debug-Modus des Programms aus</translation>
    </message>
</context>
<context>
    <name>RunningOutputsText</name>
    <message>
        <source>The program ended while a job was running. What the job had written was kept under a name that shows it is not finished:</source>
        <translation>Das Programm wurde beendet, während ein Auftrag lief. Was der Auftrag geschrieben hatte, wurde unter einem Namen aufbewahrt, der zeigt, dass es unfertig ist:</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>The settings file %1 could not be read (%2). It was set aside as %3, and a new one with the default settings was written in its place.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht gelesen werden (%2). Sie wurde als %3 beiseitegelegt, und an ihrer Stelle wurde eine neue mit den Standardeinstellungen geschrieben.</translation>
    </message>
    <message>
        <source>The settings file %1 was damaged and has been repaired: %2 of its lines could not be read and were left out (the first is line %3).

The damaged original is kept as %4</source>
        <translation>Die Einstellungsdatei %1 war beschädigt und wurde repariert: %2 ihrer Zeilen konnten nicht gelesen werden und wurden weggelassen (die erste ist Zeile %3).

Das beschädigte Original ist als %4 aufbewahrt</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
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
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>sie ist größer als %1</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>TerminalLaunchText</name>
    <message>
        <source>No terminal emulator was found on the search path (tried %1).</source>
        <translation>Im Suchpfad wurde kein Terminalprogramm gefunden (versucht: %1).</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Speed and time left</source>
        <translation>Geschwindigkeit und Restzeit</translation>
    </message>
</context>
<context>
    <name>TimeLeftText</name>
    <message>
        <source>Speed: %1</source>
        <translation>Geschwindigkeit: %1</translation>
    </message>
    <message>
        <source>Time left: %1</source>
        <translation>Restzeit: %1</translation>
    </message>
    <message>
        <source>All jobs: %1 left</source>
        <translation>Alle Aufträge: noch %1</translation>
    </message>
    <message>
        <source>1 job without duration</source>
        <translation>1 Auftrag ohne Dauer</translation>
    </message>
    <message>
        <source>%1 jobs without duration</source>
        <translation>%1 Aufträge ohne Dauer</translation>
    </message>
    <message>
        <source>All jobs: at least %1 left (%2)</source>
        <translation>Alle Aufträge: noch mindestens %1 (%2)</translation>
    </message>
</context>
<context>
    <name>sonabrel::AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source> About </source>
        <translation> Über </translation>
    </message>
    <message>
        <source>Development: </source>
        <translation>Entwicklung: </translation>
    </message>
    <message>
        <source>Sonabrel developers</source>
        <translation>Sonabrel-Entwickler</translation>
    </message>
    <message>
        <source>Contributors: </source>
        <translation>Mitwirkende: </translation>
    </message>
    <message>
        <source>Power audio encoding GUI, that mostly uses FFMPEG at the heart. </source>
        <translation>Leistungsfähige Oberfläche zum Kodieren von Audio, die im Kern vor allem FFmpeg nutzt. </translation>
    </message>
    <message>
        <source> License </source>
        <translation> Lizenz </translation>
    </message>
    <message>
        <source>License</source>
        <translation>Lizenz</translation>
    </message>
</context>
<context>
    <name>sonabrel::AutoEncodeCommandWindow</name>
    <message>
        <source>Auto Encode Command</source>
        <translation>Befehl der Auto-Kodierung</translation>
    </message>
</context>
<context>
    <name>sonabrel::BatchWindow</name>
    <message>
        <source>Checking file %1 of %2</source>
        <translation>Prüfe Datei %1 von %2</translation>
    </message>
    <message>
        <source>Parsing - %1 of %2</source>
        <translation>Lese ein - %1 von %2</translation>
    </message>
    <message>
        <source>Batch Files</source>
        <translation>Stapeldateien</translation>
    </message>
    <message>
        <source> Batch Processing Path </source>
        <translation> Pfad der Stapelverarbeitung </translation>
    </message>
    <message>
        <source>Batch Processing Path</source>
        <translation>Pfad der Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Set Path</source>
        <translation>Pfad wählen</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Reset Batch Processing Path</source>
        <translation>Pfad der Stapelverarbeitung zurücksetzen</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Delete Selected
Item(s)</source>
        <translation>Auswahl
löschen</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Extension Filter</source>
        <translation>Endungsfilter</translation>
    </message>
    <message>
        <source>Batch Audio Codec</source>
        <translation>Audio-Codec des Stapels</translation>
    </message>
    <message>
        <source>Codec Settings</source>
        <translation>Codec-Einstellungen</translation>
    </message>
    <message>
        <source>Add Jobs to
Job Manager</source>
        <translation>Aufträge zur
Auftragsverwaltung</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>Bitte warten</translation>
    </message>
    <message>
        <source>The batch window is still busy with the files given last.

Add more files once it has finished.</source>
        <translation>Das Stapelfenster ist noch mit den zuletzt übergebenen Dateien beschäftigt.

Fügen Sie weitere Dateien hinzu, wenn es fertig ist.</translation>
    </message>
    <message>
        <source>Select File(s)</source>
        <translation>Datei(en) wählen</translation>
    </message>
    <message>
        <source>Please wait, checking all files for audio...</source>
        <translation>Bitte warten, alle Dateien werden auf Ton geprüft ...</translation>
    </message>
    <message>
        <source>Prompt!</source>
        <translation>Rückfrage!</translation>
    </message>
    <message>
        <source>Delete selected item(s)?</source>
        <translation>Ausgewählte Einträge löschen?</translation>
    </message>
    <message>
        <source>Delete all items?</source>
        <translation>Alle Einträge löschen?</translation>
    </message>
    <message>
        <source>Job Manager</source>
        <translation>Auftragsverwaltung</translation>
    </message>
    <message>
        <source>The batch processing path no longer exists:
%1

The outputs go to the folder of each input file.</source>
        <translation>Der Pfad der Stapelverarbeitung existiert nicht mehr:
%1

Die Ausgaben kommen in den Ordner der jeweiligen Eingabedatei.</translation>
    </message>
    <message>
        <source>File Input Directory</source>
        <translation>Ordner der Eingabedatei</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The setting was not saved, config.ini is unchanged:

%1</source>
        <translation>Die Einstellung wurde nicht gespeichert, config.ini ist unverändert:

%1</translation>
    </message>
    <message>
        <source>Output Path Manual/Auto</source>
        <translation>Ausgabepfad Manuell/Auto</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Rückfrage</translation>
    </message>
    <message>
        <source>Reset path to directory of input file?</source>
        <translation>Pfad auf den Ordner der Eingabedatei zurücksetzen?</translation>
    </message>
    <message>
        <source>Are you sure you want to close the window?
This will clear all inputs.</source>
        <translation>Möchten Sie das Fenster wirklich schließen?
Dabei werden alle Eingaben geleert.</translation>
    </message>
</context>
<context>
    <name>sonabrel::CodecWindow</name>
    <message>
        <source>Track Tools</source>
        <translation>Spurwerkzeuge</translation>
    </message>
    <message>
        <source>View Audio Tracks</source>
        <translation>Tonspuren anzeigen</translation>
    </message>
    <message>
        <source>Play Selected Audio Track  |  9 and 0 for Volume</source>
        <translation>Gewählte Tonspur abspielen  |  9 und 0 für Lautstärke</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Save Current Settings</source>
        <translation>Aktuelle Einstellungen speichern</translation>
    </message>
    <message>
        <source>Reset Settings To Default</source>
        <translation>Einstellungen auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>View Command</source>
        <translation>Befehl anzeigen</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Reset to 0</source>
        <translation>Auf 0 zurücksetzen</translation>
    </message>
    <message>
        <source>Set to %1</source>
        <translation>Auf %1 setzen</translation>
    </message>
    <message>
        <source>Right click for more options</source>
        <translation>Rechtsklick für weitere Optionen</translation>
    </message>
    <message>
        <source>Copy Selected Text</source>
        <translation>Markierten Text kopieren</translation>
    </message>
    <message>
        <source>Copy All Text</source>
        <translation>Ganzen Text kopieren</translation>
    </message>
    <message>
        <source>Right click to copy</source>
        <translation>Rechtsklick zum Kopieren</translation>
    </message>
    <message>
        <source>MPV (Media Player)</source>
        <translation>MPV (Mediaplayer)</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Rückfrage</translation>
    </message>
    <message>
        <source>Are you sure you want to reset to default settings?</source>
        <translation>Möchten Sie wirklich auf die Standardeinstellungen zurücksetzen?</translation>
    </message>
</context>
<context>
    <name>sonabrel::CodecWindowHost</name>
    <message>
        <source>%1 already opened</source>
        <translation>%1 ist schon geöffnet</translation>
    </message>
    <message>
        <source>Close &quot;%1&quot; window before attempting to open settings for &quot;%2&quot; encoder</source>
        <translation>Schließen Sie das Fenster &quot;%1&quot;, bevor Sie die Einstellungen des Encoders &quot;%2&quot; öffnen</translation>
    </message>
</context>
<context>
    <name>sonabrel::CommandDisplayWindow</name>
    <message>
        <source>Display Command</source>
        <translation>Befehl anzeigen</translation>
    </message>
    <message>
        <source>Right click to copy</source>
        <translation>Rechtsklick zum Kopieren</translation>
    </message>
    <message>
        <source>Copy Selected Text</source>
        <translation>Markierten Text kopieren</translation>
    </message>
    <message>
        <source>Copy All Text</source>
        <translation>Ganzen Text kopieren</translation>
    </message>
</context>
<context>
    <name>sonabrel::DownloadProgressWindow</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Rückfrage</translation>
    </message>
    <message>
        <source>Are you sure you want to stop progress?</source>
        <translation>Möchten Sie den Vorgang wirklich abbrechen?</translation>
    </message>
</context>
<context>
    <name>sonabrel::EncodeRun</name>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The setting was not saved, config.ini is unchanged:

%1</source>
        <translation>Die Einstellung wurde nicht gespeichert, config.ini ist unverändert:

%1</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Rückfrage</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the encode?</source>
        <translation>Möchten Sie die Kodierung wirklich abbrechen?</translation>
    </message>
</context>
<context>
    <name>sonabrel::ErrorWindow</name>
    <message>
        <source>Traceback Error(s)</source>
        <translation>Fehlerbericht (Traceback)</translation>
    </message>
    <message>
        <source>Right click to copy</source>
        <translation>Rechtsklick zum Kopieren</translation>
    </message>
    <message>
        <source>Force Close Program</source>
        <translation>Programm sofort beenden</translation>
    </message>
    <message>
        <source>Report Error</source>
        <translation>Fehler melden</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
</context>
<context>
    <name>sonabrel::FetchwellWindow</name>
    <message>
        <source> Paste Link </source>
        <translation> Link einfügen </translation>
    </message>
    <message>
        <source>Add Link</source>
        <translation>Link hinzufügen</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Paste Link</source>
        <translation>Link einfügen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source> Input </source>
        <translation> Eingabe </translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source> Options </source>
        <translation> Optionen </translation>
    </message>
    <message>
        <source>Download Rate :</source>
        <translation>Download-Rate:</translation>
    </message>
    <message>
        <source>Download Rate</source>
        <translation>Download-Rate</translation>
    </message>
    <message>
        <source>Best Video + Audio
Muxed File</source>
        <translation>Bestes Video + Audio
in einer Datei</translation>
    </message>
    <message>
        <source>Audio Only</source>
        <translation>Nur Audio</translation>
    </message>
    <message>
        <source>Video Format</source>
        <translation>Videoformat</translation>
    </message>
    <message>
        <source>Audio Format</source>
        <translation>Audioformat</translation>
    </message>
    <message>
        <source>Save Directory</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Start Job</source>
        <translation>Auftrag starten</translation>
    </message>
    <message>
        <source>Looking up the link, please wait...</source>
        <translation>Der Link wird abgefragt, bitte warten ...</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Rückfrage</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?

     Note: This will end all current tasks!</source>
        <translation>Möchten Sie das Programm wirklich beenden?

     Hinweis: Alle laufenden Vorgänge werden beendet!</translation>
    </message>
</context>
<context>
    <name>sonabrel::GeneralSettingsWindow</name>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source> Paths </source>
        <translation> Pfade </translation>
    </message>
    <message>
        <source> Tool Paths </source>
        <translation> Programmpfade </translation>
    </message>
    <message>
        <source>Set Path</source>
        <translation>Pfad wählen</translation>
    </message>
    <message>
        <source>QTfiles64 status</source>
        <translation>Status von QTfiles64</translation>
    </message>
    <message>
        <source>Download QTfiles64</source>
        <translation>QTfiles64 herunterladen</translation>
    </message>
    <message>
        <source>Open QTfiles64 Directory</source>
        <translation>Ordner QTfiles64 öffnen</translation>
    </message>
    <message>
        <source>Changed tool paths are used from the next start of the program.</source>
        <translation>Geänderte Programmpfade gelten ab dem nächsten Programmstart.</translation>
    </message>
    <message>
        <source> Save Paths </source>
        <translation> Speicherpfade </translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source> Manual/Auto Encode Path </source>
        <translation> Pfad für manuelle/automatische Kodierung </translation>
    </message>
    <message>
        <source> Batch Processing Path </source>
        <translation> Pfad der Stapelverarbeitung </translation>
    </message>
    <message>
        <source> Jobs </source>
        <translation> Aufträge </translation>
    </message>
    <message>
        <source> Job Manager </source>
        <translation> Auftragsverwaltung </translation>
    </message>
    <message>
        <source>Simultaneous jobs</source>
        <translation>Gleichzeitige Aufträge</translation>
    </message>
    <message numerus="yes">
        <source>How many queued jobs &quot;Start All Jobs&quot; runs at the same time, from 1 to %n (the number of processor cores of this computer). Changes count from the next list run.</source>
        <translation>
            <numerusform>Wie viele Aufträge der Liste gleichzeitig laufen, wenn &quot;Alle Aufträge starten&quot; sie abarbeitet: 1 bis %n (die Zahl der Prozessorkerne dieses Computers). Änderungen gelten ab dem nächsten Listenlauf.</numerusform>
            <numerusform>Wie viele Aufträge der Liste gleichzeitig laufen, wenn &quot;Alle Aufträge starten&quot; sie abarbeitet: 1 bis %n (die Zahl der Prozessorkerne dieses Computers). Änderungen gelten ab dem nächsten Listenlauf.</numerusform>
        </translation>
    </message>
    <message>
        <source> Output </source>
        <translation> Ausgabe </translation>
    </message>
    <message>
        <source>Keep tags and cover art</source>
        <translation>Tags und Cover übernehmen</translation>
    </message>
    <message>
        <source>Converted files keep the input&apos;s tags (title, artist, album, track number and the others), the chosen track&apos;s own title and language, the chapters where the output format holds them, and the cover picture in MP3, FLAC, M4A and MP4 files. AC3, E-AC3 and DTS files hold none of them, and FDK-AAC and QAAC get the audio alone. Changes count from the next job.</source>
        <translation>Umgewandelte Dateien behalten die Tags der Eingabe (Titel, Interpret, Album, Titelnummer und die übrigen), Titel und Sprache der gewählten Spur, die Kapitel, wo das Ausgabeformat sie aufnehmen kann, und das Coverbild in MP3-, FLAC-, M4A- und MP4-Dateien. AC3-, E-AC3- und DTS-Dateien nehmen nichts davon auf, und FDK-AAC und QAAC erhalten nur den Ton. Änderungen gelten ab dem nächsten Auftrag.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The setting was not saved, config.ini is unchanged:

%1</source>
        <translation>Die Einstellung wurde nicht gespeichert, config.ini ist unverändert:

%1</translation>
    </message>
    <message>
        <source>Not Installed</source>
        <translation>Nicht installiert</translation>
    </message>
    <message>
        <source>File Input Directory</source>
        <translation>Ordner der Eingabedatei</translation>
    </message>
    <message>
        <source>Select Location to &quot;%1&quot;</source>
        <translation>Speicherort von &quot;%1&quot; wählen</translation>
    </message>
    <message>
        <source>The path of &quot;%1&quot; holds a double quote, which a tool path cannot hold:

%2

Rename the file or its folder and choose it again.</source>
        <translation>Der Pfad von &quot;%1&quot; enthält ein doppeltes Anführungszeichen, das ein Programmpfad nicht enthalten kann:

%2

Benennen Sie die Datei oder ihren Ordner um und wählen Sie sie erneut.</translation>
    </message>
    <message>
        <source>Status: Ready</source>
        <translation>Status: Bereit</translation>
    </message>
    <message>
        <source>Status: Missing QTFiles</source>
        <translation>Status: QTFiles fehlen</translation>
    </message>
    <message>
        <source>Output Path Manual/Auto</source>
        <translation>Ausgabepfad Manuell/Auto</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Rückfrage</translation>
    </message>
    <message>
        <source>Reset path to directory of input file?</source>
        <translation>Pfad auf den Ordner der Eingabedatei zurücksetzen?</translation>
    </message>
    <message>
        <source> Appearance </source>
        <translation> Darstellung </translation>
    </message>
    <message>
        <source> Look </source>
        <translation> Aussehen </translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Aussehen</translation>
    </message>
    <message>
        <source>Sonabrel</source>
        <translation>Sonabrel</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Sonabrel: the program&apos;s own dark look. Desktop: the style and colours of your desktop, light or dark as you chose them there.</source>
        <translation>Sonabrel: das eigene dunkle Aussehen des Programms. Desktop: Stil und Farben Ihres Desktops, hell oder dunkel, wie Sie sie dort gewählt haben.</translation>
    </message>
</context>
<context>
    <name>sonabrel::JobBlock</name>
    <message>
        <source>Encoding Progress</source>
        <translation>Fortschritt der Kodierung</translation>
    </message>
    <message>
        <source>Input has no duration - progress bar is temporarily disabled</source>
        <translation>Die Eingabe hat keine Dauer - der Fortschrittsbalken ist vorübergehend aus</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel
All Jobs</source>
        <translation>Alle Aufträge
abbrechen</translation>
    </message>
</context>
<context>
    <name>sonabrel::JobManagerWindow</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Prompt!</source>
        <translation>Rückfrage!</translation>
    </message>
    <message>
        <source>Delete selected item?</source>
        <translation>Ausgewählten Eintrag löschen?</translation>
    </message>
    <message>
        <source>Delete all items?</source>
        <translation>Alle Einträge löschen?</translation>
    </message>
    <message>
        <source>Please select a job before continuing</source>
        <translation>Bitte wählen Sie zuerst einen Auftrag</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Rückfrage</translation>
    </message>
    <message>
        <source>Are you sure you want to stop the encode(s)?</source>
        <translation>Möchten Sie die Kodierung(en) wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Are you sure you want to close the Jobs Manager window?
Note: This will end current tasks</source>
        <translation>Möchten Sie die Auftragsverwaltung wirklich schließen?
Hinweis: Laufende Vorgänge werden beendet</translation>
    </message>
    <message>
        <source>Cancel
All Jobs</source>
        <translation>Alle Aufträge
abbrechen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; with codec [%2]</source>
        <translation>&quot;%1&quot; mit Codec [%2]</translation>
    </message>
    <message>
        <source>Job Manager</source>
        <translation>Auftragsverwaltung</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Aufträge</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Start Selected Job</source>
        <translation>Gewählten Auftrag starten</translation>
    </message>
    <message>
        <source>Start All Jobs</source>
        <translation>Alle Aufträge starten</translation>
    </message>
    <message>
        <source> Encoding Progress </source>
        <translation> Fortschritt der Kodierung </translation>
    </message>
    <message>
        <source>Time left for all jobs</source>
        <translation>Restzeit aller Aufträge</translation>
    </message>
    <message>
        <source> Options </source>
        <translation> Optionen </translation>
    </message>
    <message>
        <source>Delete Selection</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>Job Manager - (%1)</source>
        <translation>Auftragsverwaltung - (%1)</translation>
    </message>
    <message>
        <source>The job list %1 could not be read any more (%2).

The unreadable file was kept as:
%3

The jobs listed in the Job Manager were saved in its place.</source>
        <translation>Die Auftragsliste %1 konnte nicht mehr gelesen werden (%2).

Die unlesbare Datei wurde aufbewahrt als:
%3

Die in der Auftragsverwaltung aufgeführten Aufträge wurden an ihrer Stelle gespeichert.</translation>
    </message>
    <message>
        <source>1 job could still be read whole from it and is listed again</source>
        <translation>1 Auftrag war darin noch vollständig lesbar und steht wieder in der Liste</translation>
    </message>
    <message>
        <source>%1 jobs could still be read whole from it and are listed again</source>
        <translation>%1 Aufträge waren darin noch vollständig lesbar und stehen wieder in der Liste</translation>
    </message>
    <message>
        <source>1 byte of it could not be read</source>
        <translation>1 Byte davon war nicht lesbar</translation>
    </message>
    <message>
        <source>%1 bytes of it could not be read</source>
        <translation>%1 Bytes davon waren nicht lesbar</translation>
    </message>
    <message>
        <source>The job list %1 could not be read (%2).

The unreadable file was kept as:
%3

%4; %5.</source>
        <translation>Die Auftragsliste %1 konnte nicht gelesen werden (%2).

Die unlesbare Datei wurde aufbewahrt als:
%3

%4; %5.</translation>
    </message>
    <message>
        <source>The job list %1 could not be read (%2).

The unreadable file was kept as:
%3

The Job Manager starts with an empty list.</source>
        <translation>Die Auftragsliste %1 konnte nicht gelesen werden (%2).

Die unlesbare Datei wurde aufbewahrt als:
%3

Die Auftragsverwaltung beginnt mit einer leeren Liste.</translation>
    </message>
</context>
<context>
    <name>sonabrel::JobQueue</name>
    <message>
        <source>The job list %1 cannot be read (%2) and could not be given another name to keep it.</source>
        <translation>Die Auftragsliste %1 kann nicht gelesen werden (%2) und konnte nicht umbenannt werden, um sie aufzubewahren.</translation>
    </message>
    <message>
        <source>The job list could not be saved: %1</source>
        <translation>Die Auftragsliste konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Input %1, codec %2, output %3</source>
        <translation>Eingabe %1, Codec %2, Ausgabe %3</translation>
    </message>
</context>
<context>
    <name>sonabrel::MainWindow</name>
    <message>
        <source>Reading %1 ...</source>
        <translation>Lese %1 ...</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Open input menu or drag and drop a file...</source>
        <translation>Eingabemenü öffnen oder eine Datei hierher ziehen ...</translation>
    </message>
    <message>
        <source>Display
Command</source>
        <translation>Befehl
anzeigen</translation>
    </message>
    <message>
        <source>Display command-line...</source>
        <translation>Befehlszeile anzeigen ...</translation>
    </message>
    <message>
        <source>Codec Settings</source>
        <translation>Codec-Einstellungen</translation>
    </message>
    <message>
        <source>Select Audio Codec</source>
        <translation>Audio-Codec wählen</translation>
    </message>
    <message>
        <source>Configure selected audio codec..</source>
        <translation>Gewählten Audio-Codec einstellen ..</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Specify save location...</source>
        <translation>Speicherort festlegen ...</translation>
    </message>
    <message>
        <source>Job Control</source>
        <translation>Auftragssteuerung</translation>
    </message>
    <message>
        <source>Auto Encode:
Last Used Options</source>
        <translation>Auto-Kodierung:
Letzte Optionen</translation>
    </message>
    <message>
        <source>Right click for more options...</source>
        <translation>Rechtsklick für weitere Optionen ...</translation>
    </message>
    <message>
        <source>Add to Jobs List</source>
        <translation>Zur Auftragsliste</translation>
    </message>
    <message>
        <source>Add configured job to jobs list...</source>
        <translation>Eingestellten Auftrag zur Auftragsliste hinzufügen ...</translation>
    </message>
    <message>
        <source>Start Job</source>
        <translation>Auftrag starten</translation>
    </message>
    <message>
        <source>Start job..</source>
        <translation>Auftrag starten ..</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Rückfrage</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?

Warning:
This will end all current tasks, child-processes, and close all open windows!</source>
        <translation>Möchten Sie das Programm wirklich beenden?

Warnung:
Alle laufenden Vorgänge und Unterprozesse werden beendet und alle offenen Fenster geschlossen!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the config.ini file settings?</source>
        <translation>Möchten Sie die Einstellungen der Datei config.ini wirklich zurücksetzen?</translation>
    </message>
    <message>
        <source>Please restart the program</source>
        <translation>Bitte starten Sie das Programm neu</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>&quot;Config.ini&quot; is already deleted, please restart the program</source>
        <translation>&quot;Config.ini&quot; ist bereits gelöscht, bitte starten Sie das Programm neu</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all log files?</source>
        <translation>Möchten Sie wirklich alle Protokolldateien löschen?</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>All log directories have been cleaned, other then file in use</source>
        <translation>Alle Protokollordner wurden geleert, außer Dateien, die in Gebrauch sind</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The setting was not saved, config.ini is unchanged:

%1</source>
        <translation>Die Einstellung wurde nicht gespeichert, config.ini ist unverändert:

%1</translation>
    </message>
    <message>
        <source>MediaInfo</source>
        <translation>MediaInfo</translation>
    </message>
    <message>
        <source>MPV (Media Player)</source>
        <translation>MPV (Mediaplayer)</translation>
    </message>
    <message>
        <source>Select A File</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>Overwrite?</source>
        <translation>Überschreiben?</translation>
    </message>
    <message>
        <source>Would you like to overwrite </source>
        <translation>Möchten Sie folgende Datei überschreiben: </translation>
    </message>
    <message>
        <source>Input file has no duration, consider muxing elementary stream into mka/mkv/etc...

Progress bar is temporarily disabled</source>
        <translation>Die Eingabedatei hat keine Dauer; packen Sie den Elementarstream am besten in mka/mkv o. Ä.

Der Fortschrittsbalken ist vorübergehend aus</translation>
    </message>
    <message>
        <source>The command was not remembered for Auto Encode, profiles.ini is unchanged:

%1</source>
        <translation>Der Befehl wurde nicht für die Auto-Kodierung gemerkt, profiles.ini ist unverändert:

%1</translation>
    </message>
    <message>
        <source>Could not start the terminal </source>
        <translation>Das Terminal konnte nicht gestartet werden: </translation>
    </message>
    <message>
        <source>Select New Save Location</source>
        <translation>Neuen Speicherort wählen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Open File         [CTRL + O]</source>
        <translation>Datei öffnen         [STRG + O]</translation>
    </message>
    <message>
        <source>File Batch         [CTRL + B]</source>
        <translation>Stapelverarbeitung         [STRG + B]</translation>
    </message>
    <message>
        <source>Job Manager    [CTRL + J]</source>
        <translation>Auftragsverwaltung    [STRG + J]</translation>
    </message>
    <message>
        <source>Reset GUI         [CTRL + R]</source>
        <translation>Oberfläche zurücksetzen         [STRG + R]</translation>
    </message>
    <message>
        <source>Exit                   [ALT + F4]</source>
        <translation>Beenden                   [ALT + F4]</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Progress Output</source>
        <translation>Fortschrittsanzeige</translation>
    </message>
    <message>
        <source>Progress Bars</source>
        <translation>Fortschrittsbalken</translation>
    </message>
    <message>
        <source>CMD Shell (Debug)</source>
        <translation>CMD-Shell (Debug)</translation>
    </message>
    <message>
        <source>Auto-Close Progress Window On Completion</source>
        <translation>Fortschrittsfenster nach Abschluss automatisch schließen</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Window Location Settings     [CTRL + W]</source>
        <translation>Fensterpositionen     [STRG + W]</translation>
    </message>
    <message>
        <source>General Settings                    [CTRL + S]</source>
        <translation>Allgemeine Einstellungen                    [STRG + S]</translation>
    </message>
    <message>
        <source>Reset Configuration File</source>
        <translation>Konfigurationsdatei zurücksetzen</translation>
    </message>
    <message>
        <source>Clean Log Files</source>
        <translation>Protokolldateien löschen</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Fetchwell</source>
        <translation>Fetchwell</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Documentation                 [F1]</source>
        <translation>Dokumentation                 [F1]</translation>
    </message>
    <message>
        <source>Project Page</source>
        <translation>Projektseite</translation>
    </message>
    <message>
        <source>Report Error / Feature Request</source>
        <translation>Fehler melden / Funktion wünschen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Batch Process</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>Auto Encode</source>
        <translation>Auto-Kodierung</translation>
    </message>
    <message>
        <source>Show Command</source>
        <translation>Befehl anzeigen</translation>
    </message>
    <message>
        <source>This will close all secondary windows, are you sure you want to continue?</source>
        <translation>Dabei werden alle Nebenfenster geschlossen. Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; Info!</source>
        <translation>&quot;%1&quot; Info!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already opened, closing window instead</source>
        <translation>&quot;%1&quot; ist bereits geöffnet, das Fenster wird stattdessen geschlossen</translation>
    </message>
</context>
<context>
    <name>sonabrel::MediaReader</name>
    <message>
        <source>The program is closing</source>
        <translation>Das Programm wird beendet</translation>
    </message>
    <message>
        <source>Reading the file took longer than %1 seconds; it may be damaged</source>
        <translation>Das Lesen der Datei dauerte länger als %1 Sekunden; sie ist vielleicht beschädigt</translation>
    </message>
    <message>
        <source>The media reader %1 could not be started: %2</source>
        <translation>Der Medienleser %1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>The media reader failed on this file</source>
        <translation>Der Medienleser ist an dieser Datei gescheitert</translation>
    </message>
    <message>
        <source>The media reader gave no report</source>
        <translation>Der Medienleser hat keinen Bericht geliefert</translation>
    </message>
</context>
<context>
    <name>sonabrel::ProgressWindow</name>
    <message>
        <source> Encoding Progress </source>
        <translation> Fortschritt der Kodierung </translation>
    </message>
    <message>
        <source>Encoding Progress</source>
        <translation>Fortschritt der Kodierung</translation>
    </message>
    <message>
        <source>Input has no duration - progress bar is temporarily disabled</source>
        <translation>Die Eingabe hat keine Dauer - der Fortschrittsbalken ist vorübergehend aus</translation>
    </message>
    <message>
        <source> Options </source>
        <translation> Optionen </translation>
    </message>
    <message>
        <source>Automatically Close</source>
        <translation>Automatisch schließen</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Open Output Directory</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>sonabrel::StreamViewer</name>
    <message>
        <source>Audio Streams</source>
        <translation>Audiostreams</translation>
    </message>
    <message>
        <source> Audio Streams </source>
        <translation> Audiostreams </translation>
    </message>
    <message>
        <source>Copy Selected Text</source>
        <translation>Markierten Text kopieren</translation>
    </message>
    <message>
        <source>Copy All Text</source>
        <translation>Ganzen Text kopieren</translation>
    </message>
    <message>
        <source>Right click to copy</source>
        <translation>Rechtsklick zum Kopieren</translation>
    </message>
</context>
<context>
    <name>sonabrel::TrackPicker</name>
    <message>
        <source>Audio Track Selection</source>
        <translation>Tonspurauswahl</translation>
    </message>
    <message>
        <source> Track Selection </source>
        <translation> Spurauswahl </translation>
    </message>
    <message>
        <source>Track Selection</source>
        <translation>Spurauswahl</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Confirm Track and Start</source>
        <translation>Spur bestätigen und starten</translation>
    </message>
</context>
<context>
    <name>sonabrel::WindowLocationSettings</name>
    <message>
        <source>Window Location Settings</source>
        <translation>Fensterpositionen</translation>
    </message>
    <message>
        <source>Checked: Automatically saves last window size/positions when closed</source>
        <translation>Angehakt: Größe und Position des Fensters werden beim Schließen gespeichert</translation>
    </message>
    <message>
        <source>Info: Right click inside each frame for more options</source>
        <translation>Info: Rechtsklick in einen Rahmen für weitere Optionen</translation>
    </message>
    <message>
        <source>Reset: &quot;%1&quot;</source>
        <translation>Zurücksetzen: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Reset: All &quot;%1&quot;</source>
        <translation>Alle zurücksetzen: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Check all &quot;%1&quot;</source>
        <translation>Alle anhaken: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Rückfrage</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all &quot;%1&quot; to default?</source>
        <translation>Möchten Sie wirklich alle &quot;%1&quot; auf den Standard zurücksetzen?</translation>
    </message>
</context>
<context>
    <name>sonabrel::download::DownloadRun</name>
    <message>
        <source>Cannot write into the folder &quot;%1&quot;: %2</source>
        <translation>In den Ordner &quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>yt-dlp stopped unexpectedly.</source>
        <translation>yt-dlp wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>yt-dlp ended with exit code %1.</source>
        <translation>yt-dlp wurde mit dem Exit-Code %1 beendet.</translation>
    </message>
</context>
</TS>
