<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="de">
<context>
    <name>AnalysisView</name>
    <message numerus="yes">
        <location filename="../src/ui/panels/analysis_view.cpp" line="+184"/>
        <source>&lt;b&gt;%n ungenutzte Datei(en)&lt;/b&gt; können gelöscht werden</source>
        <translation>
            <numerusform>&lt;b&gt;%n ungenutzte Datei(en)&lt;/b&gt; können gelöscht werden</numerusform>
            <numerusform>&lt;b&gt;%n ungenutzte Datei(en)&lt;/b&gt; können gelöscht werden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CleanupFlow</name>
    <message numerus="yes">
        <location filename="../src/ui/flows/cleanup_flow.cpp" line="+50"/>
        <source>%n Ressource(n) gelöscht</source>
        <translation>
            <numerusform>%n Ressource(n) gelöscht</numerusform>
            <numerusform>%n Ressource(n) gelöscht</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListingFlow</name>
    <message numerus="yes">
        <location filename="../src/ui/flows/listing_flow.cpp" line="+191"/>
        <source>%n Artefakte in %1</source>
        <translation>
            <numerusform>%n Artefakt in %1</numerusform>
            <numerusform>%n Artefakte in %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListingSummary</name>
    <message numerus="yes">
        <location filename="../src/ui/flows/listing_summary.cpp" line="+24"/>
        <source>%1 (%Ln leere ausgeblendet)</source>
        <translation>
            <numerusform>%1 (%Ln leere ausgeblendet)</numerusform>
            <numerusform>%1 (%Ln leere ausgeblendet)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>+%Ln Artefakte</source>
        <translation>
            <numerusform>+%Ln Artefakte</numerusform>
            <numerusform>+%Ln Artefakte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>-%Ln Artefakte</source>
        <translation>
            <numerusform>-%Ln Artefakte</numerusform>
            <numerusform>-%Ln Artefakte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%Ln Packages</source>
        <translation>
            <numerusform>%Ln Packages</numerusform>
            <numerusform>%Ln Packages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%Ln Artefakten</source>
        <comment>the flows of a listing: {packages} with {flows}</comment>
        <translation>
            <numerusform>%Ln Artefakten</numerusform>
            <numerusform>%Ln Artefakten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+44"/>
        <source>%Ln Packages (Offline-Modus)</source>
        <translation>
            <numerusform>%Ln Packages (Offline-Modus)</numerusform>
            <numerusform>%Ln Packages (Offline-Modus)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OverviewPanel</name>
    <message numerus="yes">
        <location filename="../src/ui/panels/overview_panel.cpp" line="+314"/>
        <source>%1 von %Ln Artefakten</source>
        <translation>
            <numerusform>%1 von %Ln Artefakt</numerusform>
            <numerusform>%1 von %Ln Artefakten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+16"/>
        <source>%Ln Artefakte analysiert</source>
        <translation>
            <numerusform>%Ln Artefakt analysiert</numerusform>
            <numerusform>%Ln Artefakte analysiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+31"/>
        <source>%Ln Bytes</source>
        <translation>
            <numerusform>%Ln Byte</numerusform>
            <numerusform>%Ln Bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageCleanupSummary</name>
    <message numerus="yes">
        <location filename="../src/ui/flows/package_cleanup_summary.cpp" line="+131"/>
        <source>%Ln Artefakte nicht begonnen, da angehalten</source>
        <translation>
            <numerusform>%Ln Artefakt nicht begonnen, da angehalten</numerusform>
            <numerusform>%Ln Artefakte nicht begonnen, da angehalten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+10"/>
        <source>%1 von %Ln Artefakten bereinigt</source>
        <translation>
            <numerusform>%1 von %Ln Artefakt bereinigt</numerusform>
            <numerusform>%1 von %Ln Artefakten bereinigt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%Ln Ressourcen gelöscht</source>
        <translation>
            <numerusform>%Ln Ressource gelöscht</numerusform>
            <numerusform>%Ln Ressourcen gelöscht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+15"/>
        <source>Package bereinigt: %1 von %Ln Artefakten</source>
        <translation>
            <numerusform>Package bereinigt: %1 von %Ln Artefakt</numerusform>
            <numerusform>Package bereinigt: %1 von %Ln Artefakten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageRunSummary</name>
    <message numerus="yes">
        <location filename="../src/ui/flows/package_run_summary.cpp" line="+25"/>
        <source>%Ln Artefakte analysiert</source>
        <translation>
            <numerusform>%Ln Artefakt analysiert</numerusform>
            <numerusform>%Ln Artefakte analysiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln Dateien</source>
        <translation>
            <numerusform>%Ln Datei</numerusform>
            <numerusform>%Ln Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln Fehler</source>
        <translation>
            <numerusform>%Ln Fehler</numerusform>
            <numerusform>%Ln Fehler</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>Die Analyse von %Ln Artefakten ist fehlgeschlagen:</source>
        <translation>
            <numerusform>Die Analyse von %Ln Artefakt ist fehlgeschlagen:</numerusform>
            <numerusform>Die Analyse von %Ln Artefakten ist fehlgeschlagen:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+10"/>
        <source>... und %Ln weitere Artefakte</source>
        <translation>
            <numerusform>... und %Ln weiteres Artefakt</numerusform>
            <numerusform>... und %Ln weitere Artefakte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message numerus="yes">
        <location filename="../src/report/report_format.cpp" line="+133"/>
        <source>%Ln ungenutzte Ressourcen:</source>
        <translation>
            <numerusform>%Ln ungenutzte Ressource:</numerusform>
            <numerusform>%Ln ungenutzte Ressourcen:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+34"/>
        <source>%Ln Artefakte analysiert</source>
        <translation>
            <numerusform>%Ln Artefakt analysiert</numerusform>
            <numerusform>%Ln Artefakte analysiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln Dateien</source>
        <translation>
            <numerusform>%Ln Datei</numerusform>
            <numerusform>%Ln Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln Fehler</source>
        <translation>
            <numerusform>%Ln Fehler</numerusform>
            <numerusform>%Ln Fehler</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+27"/>
        <source>%Ln defekte Referenzen auf Script Collections</source>
        <translation>
            <numerusform>%Ln defekte Referenz auf Script Collections</numerusform>
            <numerusform>%Ln defekte Referenzen auf Script Collections</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RestoreFlow</name>
    <message numerus="yes">
        <location filename="../src/ui/flows/restore_flow.cpp" line="+164"/>
        <source>Soll das Artefakt „%1“ auf die Backup-Version %2 zurückgesetzt werden?

Es steht jetzt auf Version %3; damit werden die Versionen %4 zurückgenommen. Der aktuelle Stand auf dem Tenant wird durch den Inhalt der Backup-Version ersetzt und als Version %5 gespeichert.</source>
        <translation>
            <numerusform>Soll das Artefakt „%1“ auf die Backup-Version %2 zurückgesetzt werden?

Es steht jetzt auf Version %3; damit wird die Version %4 zurückgenommen. Der aktuelle Stand auf dem Tenant wird durch den Inhalt der Backup-Version ersetzt und als Version %5 gespeichert.</numerusform>
            <numerusform>Soll das Artefakt „%1“ auf die Backup-Version %2 zurückgesetzt werden?

Es steht jetzt auf Version %3; damit werden die Versionen %4 zurückgenommen. Der aktuelle Stand auf dem Tenant wird durch den Inhalt der Backup-Version ersetzt und als Version %5 gespeichert.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScriptCollectionsTable</name>
    <message numerus="yes">
        <location filename="../src/ui/panels/script_collections_table.cpp" line="+30"/>
        <source>%Ln Artefakte</source>
        <translation>
            <numerusform>%Ln Artefakt</numerusform>
            <numerusform>%Ln Artefakte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarnwick::PackageCleanupDialog</name>
    <message numerus="yes">
        <location filename="../src/ui/dialogs/package_cleanup_dialog.cpp" line="+54"/>
        <source>%n Artefakt(e) mit ungenutzten Ressourcen. Die ausgewählten werden nacheinander bereinigt, jedes wie bei einer einzelnen Bereinigung. Anhalten wirkt nach dem Artefakt, das gerade bereinigt wird.</source>
        <translation>
            <numerusform>%n Artefakt mit ungenutzten Ressourcen. Die ausgewählten werden nacheinander bereinigt, jedes wie bei einer einzelnen Bereinigung. Anhalten wirkt nach dem Artefakt, das gerade bereinigt wird.</numerusform>
            <numerusform>%n Artefakte mit ungenutzten Ressourcen. Die ausgewählten werden nacheinander bereinigt, jedes wie bei einer einzelnen Bereinigung. Anhalten wirkt nach dem Artefakt, das gerade bereinigt wird.</numerusform>
        </translation>
    </message>
</context>
</TS>
