<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AddSystemDialog</name>
    <message>
        <location filename="../src/ui/dialogs/add_system_dialog.cpp" line="+24"/>
        <source>System hinzufügen</source>
        <translation>Add system</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Neues SAP CPI System</source>
        <translation>New SAP CPI system</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Verbinden Sie sich mit einem SAP Cloud Platform Integration Tenant.</source>
        <translation>Connect to an SAP Cloud Platform Integration tenant.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>z.B. DEV, QA, PROD</source>
        <translation>e.g. DEV, QA, PROD</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OAuth Client ID</source>
        <translation>OAuth client ID</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>OAuth Client Secret</source>
        <translation>OAuth client secret</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Systemname</source>
        <translation>System name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Client ID</source>
        <translation>Client ID</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Client Secret</source>
        <translation>Client secret</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Token URL</source>
        <translation>Token URL</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>API Base URL</source>
        <translation>API base URL</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>System speichern</source>
        <translation>Save system</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ein System namens &apos;%1&apos; gibt es bereits. Bitte wählen Sie einen anderen Namen.</source>
        <translation>A system named &apos;%1&apos; exists already. Please choose another name.</translation>
    </message>
</context>
<context>
    <name>AnalysisFlow</name>
    <message>
        <location filename="../src/ui/flows/analysis_flow.cpp" line="+27"/>
        <source>Artefakt: %1 (aus Cache)</source>
        <translation>Artifact: %1 (from cache)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Analysiere %1...</source>
        <translation>Analysing %1...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Analysiere...</source>
        <translation>Analysing...</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Analyse abgeschlossen</source>
        <translation>Analysis complete</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Lade Artefakte neu von SAP...</source>
        <translation>Reloading artifacts from SAP...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lade Artefakt neu von SAP...</source>
        <translation>Reloading artifact from SAP...</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Artefakt neu geladen: %1 (Version: %2)</source>
        <translation>Artifact reloaded: %1 (version: %2)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Artefakt nicht gefunden</source>
        <translation>Artifact not found</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Das Artefakt mit ID &apos;%1&apos; wurde nicht mehr gefunden.</source>
        <translation>The artifact with ID &apos;%1&apos; could no longer be found.</translation>
    </message>
</context>
<context>
    <name>AnalysisPanel</name>
    <message>
        <location filename="../src/ui/panels/analysis_panel.cpp" line="+61"/>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Kein Artefakt ausgewählt</source>
        <translation>No artifact selected</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Wählen Sie ein Artefakt aus der Seitenleiste,
um die Analyse zu starten.</source>
        <translation>Choose an artifact in the sidebar
to start the analysis.</translation>
    </message>
    <message>
        <location line="+100"/>
        <location line="+8"/>
        <source>Löschbare Ressourcen</source>
        <translation>Removable resources</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+8"/>
        <source>Ressourcen-Abhängigkeiten</source>
        <translation>Resource dependencies</translation>
    </message>
    <message>
        <location filename="../src/ui/panels/analysis_panel.h" line="+32"/>
        <source>Analysiere...</source>
        <translation>Analysing...</translation>
    </message>
</context>
<context>
    <name>AnalysisView</name>
    <message>
        <location filename="../src/ui/panels/analysis_view.cpp" line="+120"/>
        <source>Erneut analysieren</source>
        <translation>Analyse again</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Ressourcen</source>
        <translation>Resources</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ungenutzt</source>
        <translation>Unused</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Verwendet</source>
        <translation>Used</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&lt;b&gt;Artefakt ist im Draft-Modus!&lt;/b&gt; Bitte zuerst im SAP CPI speichern/versionieren.</source>
        <translation>&lt;b&gt;The artifact is a draft!&lt;/b&gt; Please save it as a version in SAP CPI first.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Jetzt bereinigen</source>
        <translation>Clean up now</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Artefakt muss zuerst im SAP CPI gespeichert werden</source>
        <translation>The artifact must be saved in SAP CPI first</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>&lt;b&gt;Alles sauber!&lt;/b&gt; Keine ungenutzten Ressourcen gefunden.</source>
        <translation>&lt;b&gt;All clean!&lt;/b&gt; No unused resources found.</translation>
    </message>
    <message numerus="yes">
        <location line="-29"/>
        <source>&lt;b&gt;%n ungenutzte Datei(en)&lt;/b&gt; können gelöscht werden</source>
        <translation>
            <numerusform>&lt;b&gt;%n unused file&lt;/b&gt; can be deleted</numerusform>
            <numerusform>&lt;b&gt;%n unused files&lt;/b&gt; can be deleted</numerusform>
        </translation>
    </message>
    <message>
        <location line="-73"/>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Bereinigungen dieses Systems ansehen und wiederherstellen</source>
        <translation>View and restore this system&apos;s clean-ups</translation>
    </message>
</context>
<context>
    <name>ArtifactClient</name>
    <message>
        <location filename="../src/tenant/artifact_client.cpp" line="+24"/>
        <source>Ungültige URL: das Artefakt hat keinen Link auf seine Ressourcen</source>
        <translation>Invalid URL: the artifact has no link to its resources</translation>
    </message>
    <message>
        <location filename="../src/tenant/artifact_client_writes.cpp" line="+20"/>
        <source>Antwort mit HTTP-Status %1 nicht lesbar: %2</source>
        <translation>Reply with HTTP status %1 cannot be read: %2</translation>
    </message>
    <message>
        <location filename="../src/tenant/kind_word.cpp" line="+16"/>
        <source>Ungültige Artefaktart: &quot;%1&quot;</source>
        <translation>Invalid artifact kind: &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../src/tenant/artifact_client_downloads.cpp" line="+24"/>
        <source>Error fetching artifact versions: %1</source>
        <translation>Error fetching artifact versions: %1</translation>
    </message>
    <message>
        <location filename="../src/tenant/artifact_client_writes.cpp" line="+11"/>
        <source>Unexpected response status: %1</source>
        <translation>Unexpected response status: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Error deleting resource: %1</source>
        <translation>Error deleting resource: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error updating artifact content: %1</source>
        <translation>Error updating artifact content: %1</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Error saving as version: %1</source>
        <translation>Error saving as version: %1</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Error deleting draft version: %1</source>
        <translation>Error deleting draft version: %1</translation>
    </message>
</context>
<context>
    <name>ChangeGate</name>
    <message>
        <location filename="../src/ui/flows/change_gate.cpp" line="+16"/>
        <source>Eine Änderung am Tenant dieses Systems läuft gerade; bitte warten Sie, bis sie beendet ist.</source>
        <translation>A change of this system&apos;s tenant is running; please wait until it has ended.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Änderung läuft bereits</source>
        <translation>A change is already running</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>unbekannter Prozess</source>
        <translation>unknown process</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ein anderes Tarnwick-Fenster (%1) ändert gerade den Tenant des Systems %2. Es wurde nichts gestartet; bitte warten Sie, bis die Änderung dort beendet ist.</source>
        <translation>Another Tarnwick window (%1) is changing the tenant of the system %2 right now. Nothing was started; please wait until the change there has ended.</translation>
    </message>
</context>
<context>
    <name>ChangeLock</name>
    <message>
        <location filename="../src/storage/change_lock.cpp" line="+66"/>
        <source>Prozess %1 auf %2</source>
        <translation>process %1 on %2</translation>
    </message>
</context>
<context>
    <name>CleanupFlow</name>
    <message>
        <location filename="../src/ui/flows/cleanup_flow.cpp" line="+107"/>
        <location line="+33"/>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>Bitte analysieren Sie das Artefakt zuerst.</source>
        <translation>Please analyse the artifact first.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keine ungenutzten Ressourcen vorhanden.</source>
        <translation>There are no unused resources.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Draft-Version erkannt</source>
        <translation>Draft version detected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Das Artefakt ist im Draft-Status. Bitte speichern Sie es zuerst im SAP CPI als Version, bevor Sie die Bereinigung durchführen.</source>
        <translation>The artifact is in draft state. Please save it as a version in SAP CPI first, before you clean it up.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Bitte geben Sie beide Versionsnummern an.</source>
        <translation>Please enter both version numbers.</translation>
    </message>
    <message>
        <location filename="../src/ui/flows/cleanup_worker.cpp" line="+100"/>
        <source>CSRF Fehler</source>
        <translation>CSRF error</translation>
    </message>
    <message>
        <location filename="../src/ui/flows/cleanup_flow.cpp" line="+8"/>
        <source>Bereinige...</source>
        <translation>Cleaning up...</translation>
    </message>
    <message>
        <location line="-103"/>
        <source>Backup-Version &apos;%1&apos; erstellt</source>
        <translation>Backup version &apos;%1&apos; created</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n Ressource(n) gelöscht</source>
        <translation>
            <numerusform>%n resource deleted</numerusform>
            <numerusform>%n resources deleted</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Neue Version &apos;%1&apos; erstellt</source>
        <translation>New version &apos;%1&apos; created</translation>
    </message>
    <message>
        <location filename="../src/ui/flows/cleanup_outcome.cpp" line="+68"/>
        <source>Bereinigung abgeschlossen</source>
        <translation>Clean-up finished</translation>
    </message>
    <message>
        <location filename="../src/ui/flows/cleanup_flow.cpp" line="+142"/>
        <source>Es wurden keine Änderungen vorgenommen.</source>
        <translation>No changes were made.</translation>
    </message>
    <message>
        <location filename="../src/ui/flows/cleanup_outcome.cpp" line="-15"/>
        <source>Bereinigung erfolgreich</source>
        <translation>Clean-up successful</translation>
    </message>
    <message>
        <location filename="../src/ui/flows/cleanup_flow.cpp" line="-168"/>
        <source>Nicht gelöscht, da inzwischen verwendet: %1</source>
        <translation>Not deleted, as used by now: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Nicht gelöscht, da nicht mehr vorhanden: %1</source>
        <translation>Not deleted, as no longer present: %1</translation>
    </message>
    <message>
        <location line="+141"/>
        <location filename="../src/ui/flows/cleanup_outcome.cpp" line="+11"/>
        <source>Bereinigung nicht durchgeführt</source>
        <translation>Clean-up not carried out</translation>
    </message>
    <message>
        <location line="-116"/>
        <source>Fehler bei %1: %2</source>
        <translation>Error with %1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unbekannt, ob %1 gelöscht wurde (%2): bitte prüfen Sie das Artefakt im SAP CPI</source>
        <translation>Unknown whether %1 was deleted (%2): please check the artifact in SAP CPI</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Es wurde nichts gelöscht und keine neue Version erstellt, da die erneute Prüfung der Ressourcen fehlgeschlagen ist: %1</source>
        <translation>Nothing was deleted and no new version was created, since the second check of the resources failed: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Es wurde nichts gelöscht, da das Protokoll der Bereinigung nicht geschrieben werden konnte: %1</source>
        <translation>Nothing was deleted, since the clean-up journal could not be written: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Unbekannt, ob die neue Version gespeichert wurde (%1): bitte prüfen Sie das Artefakt im SAP CPI</source>
        <translation>Unknown whether the new version was saved (%1): please check the artifact in SAP CPI</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Die neue Version wurde nicht gespeichert (%1): bitte speichern Sie das Artefakt im SAP CPI als Version</source>
        <translation>The new version was not saved (%1): please save the artifact as a version in SAP CPI</translation>
    </message>
    <message>
        <location filename="../src/ui/flows/cleanup_outcome.cpp" line="-9"/>
        <source>Bereinigung teilweise fehlgeschlagen</source>
        <translation>Clean-up partly failed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Keine Ressource gelöscht</source>
        <translation>No resource deleted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Neue Version nicht gespeichert</source>
        <translation>New version not saved</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ergebnis unbekannt</source>
        <translation>Outcome unknown</translation>
    </message>
</context>
<context>
    <name>CleanupVersionDialog</name>
    <message>
        <location filename="../src/ui/dialogs/cleanup_dialog_parts.cpp" line="+25"/>
        <source>Ablauf:</source>
        <translation>Steps:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>1. Backup-Version erstellen (Sicherung des aktuellen Stands)</source>
        <translation>1. Create a backup version (saves the current state)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2. Ungenutzte Ressourcen löschen</source>
        <translation>2. Delete the unused resources</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3. Neue Version erstellen (bereinigter Stand)</source>
        <translation>3. Create a new version (the cleaned state)</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/cleanup_version_dialog.cpp" line="+69"/>
        <source>Bereinigung konfigurieren</source>
        <translation>Configure clean-up</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Bereinigung mit Versionierung</source>
        <translation>Clean-up with versioning</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Artefakt: &lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Aktuelle Version: &lt;b&gt;%2&lt;/b&gt;&lt;br&gt;Zu löschende Ressourcen: &lt;b&gt;%3&lt;/b&gt;</source>
        <translation>Artifact: &lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Current version: &lt;b&gt;%2&lt;/b&gt;&lt;br&gt;Resources to delete: &lt;b&gt;%3&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Versionsnummer der Backup-Version</source>
        <translation>Version number of the backup version</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Versionsnummer der neuen Version</source>
        <translation>Version number of the new version</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Backup-Version (vor Bereinigung)</source>
        <translation>Backup version (before the clean-up)</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+8"/>
        <source>Versionsnummer</source>
        <translation>Version number</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Neue Version (nach Bereinigung)</source>
        <translation>New version (after the clean-up)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Bereinigung starten</source>
        <translation>Start clean-up</translation>
    </message>
    <message>
        <location filename="../src/ui/dialogs/cleanup_dialog_parts.cpp" line="+15"/>
        <source>Zu löschende Ressourcen</source>
        <translation>Resources to delete</translation>
    </message>
</context>
<context>
    <name>DialogParts</name>
    <message>
        <location filename="../src/ui/dialogs/dialog_parts.cpp" line="+83"/>
        <location line="+3"/>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FlowArchive</name>
    <message>
        <location filename="../src/analysis/flow_archive.cpp" line="+24"/>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Der Eintrag %1 ist entpackt größer als %2, die Grenze für einen Eintrag eines Artefakts.</source>
        <translation>The entry %1 is larger than %2 when unpacked, the limit for an entry of an artifact.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 Bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Das Archiv des Artefakts ist leer und kein ZIP-Archiv.</source>
        <translation>The artifact&apos;s archive is empty and not a ZIP archive.</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Das Archiv des Artefakts ist beschädigt: %1</source>
        <translation>The artifact&apos;s archive is damaged: %1</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Der Eintrag %1 ist kein gültiger UTF-8-Text (ungültiges Byte an Position %2).</source>
        <translation>The entry %1 is no valid UTF-8 text (invalid byte at position %2).</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+6"/>
        <source>Der Eintrag %1 kann nicht geöffnet werden: %2</source>
        <translation>The entry %1 cannot be opened: %2</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Der Eintrag %1 kann nicht vollständig gelesen werden: %2</source>
        <translation>The entry %1 cannot be read completely: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Der Eintrag %1 ist beschädigt: %2 Bytes statt der angegebenen %3 Bytes.</source>
        <translation>The entry %1 is damaged: %2 bytes instead of the stated %3 bytes.</translation>
    </message>
    <message>
        <location line="-158"/>
        <source>Das Archiv des Artefakts kann nicht geöffnet werden: %1.</source>
        <translation>The artifact&apos;s archive cannot be opened: %1.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Das Archiv des Artefakts ist kein lesbares ZIP-Archiv: der Kopf des Eintrags %1 ist beschädigt (%2).</source>
        <translation>The artifact&apos;s archive is not a readable ZIP archive: the header of the entry %1 is damaged (%2).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Das Archiv des Artefakts ist kein lesbares ZIP-Archiv: %1.</source>
        <translation>The artifact&apos;s archive is not a readable ZIP archive: %1.</translation>
    </message>
</context>
<context>
    <name>HttpSession</name>
    <message>
        <location filename="../src/tenant/http_session.cpp" line="+29"/>
        <source>Die HTTP-Bibliothek konnte nicht gestartet werden</source>
        <translation>The HTTP library could not be started</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Ungültige URL: &quot;%1&quot;</source>
        <translation>Invalid URL: &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Unverschlüsselte Verbindung zu %1 abgelehnt: nur https:// ist erlaubt (http:// nur für lokale Adressen)</source>
        <translation>Unencrypted connection to %1 refused: only https:// is allowed (http:// only for local addresses)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ungültige URL: &quot;%1&quot; (nur https:// wird unterstützt)</source>
        <translation>Invalid URL: &quot;%1&quot; (only https:// is supported)</translation>
    </message>
    <message>
        <location line="+137"/>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 Bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Kein Speicher für die Kopfzeilen der Anfrage</source>
        <translation>No memory for the request&apos;s headers</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Die Kopfzeile &quot;%1&quot; enthält einen Zeilenumbruch oder ein NUL-Zeichen und wird nicht gesendet</source>
        <translation>The header &quot;%1&quot; contains a line break or a NUL character and is not sent</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Ungültige Basis-URL: &quot;%1&quot;</source>
        <translation>Invalid base URL: &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Die HTTP-Sitzung konnte nicht angelegt werden</source>
        <translation>The HTTP session could not be created</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Die Antwort von %1 ist größer als %2, die Grenze für eine Antwort des Tenants</source>
        <translation>The reply from %1 is larger than %2, the limit for a reply of the tenant</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Keine vollständige Antwort von %1 innerhalb von %2; die Anfrage wurde abgebrochen</source>
        <translation>No complete reply from %1 within %2; the request was cancelled</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Verbindung zu %1 fehlgeschlagen: %2</source>
        <translation>Connection to %1 failed: %2</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Die HTTP-Verbindung konnte nicht angelegt werden</source>
        <translation>The HTTP connection could not be created</translation>
    </message>
    <message>
        <location line="-284"/>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
</context>
<context>
    <name>JournalReport</name>
    <message>
        <location filename="../src/report/journal_report.cpp" line="+41"/>
        <source>wiederhergestellt</source>
        <translation>restored</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Inhalt wiederhergestellt, keine Version gespeichert</source>
        <translation>content restored, no version saved</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>fehlgeschlagen, nichts geändert</source>
        <translation>failed, nothing changed</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>abgeschlossen</source>
        <translation>completed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>abgeschlossen mit Fehlern</source>
        <translation>completed with errors</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>abgebrochen</source>
        <translation>aborted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>unterbrochen</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 (gespeichert)</source>
        <translation>%1 (saved)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 (nicht gespeichert)</source>
        <translation>%1 (not saved)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Bereinigung</source>
        <translation>Clean-up</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wiederherstellung</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>  Backup-Version: %1, neue Version: %2
</source>
        <translation>  Backup version: %1, new version: %2
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>geplant</source>
        <translation>planned</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gelöscht</source>
        <translation>deleted</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nicht gelöscht (Fehler)</source>
        <translation>not deleted (error)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>übersprungen</source>
        <translation>skipped</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>  Fehler: %1
</source>
        <translation>  Error: %1
</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Die Systemdatei %1 ist nicht lesbar</source>
        <translation>The systems file %1 is not readable</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Keine Bereinigungen verzeichnet.
</source>
        <translation>No clean-ups recorded.
</translation>
    </message>
</context>
<context>
    <name>JsonText</name>
    <message>
        <location filename="../src/records/json.cpp" line="+69"/>
        <source>mehr als %1 Werte (%2)</source>
        <translation>more than %1 values (%2)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>eine Liste mit mehr als %1 Einträgen (%2)</source>
        <translation>a list of more than %1 entries (%2)</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <location filename="../src/core/language.cpp" line="+114"/>
        <source>Übersetzung nicht geladen: %1</source>
        <translation>Translation not loaded: %1</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>TARNWICK_LANG=%1 ist keine bekannte Sprache (de oder en); es gilt die Sprache des Locale.</source>
        <translation>TARNWICK_LANG=%1 is not a known language (de or en); the locale&apos;s language applies.</translation>
    </message>
</context>
<context>
    <name>ListingFlow</name>
    <message>
        <location filename="../src/ui/flows/listing_flow.cpp" line="+60"/>
        <source>Verbindungsfehler</source>
        <translation>Connection error</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Lade Packages und Artefakte...</source>
        <translation>Loading packages and artifacts...</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Package: %1</source>
        <translation>Package: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Lade Artefakte von %1...</source>
        <translation>Loading artifacts of %1...</translation>
    </message>
    <message numerus="yes">
        <location line="+20"/>
        <source>%n Artefakte in %1</source>
        <translation>
            <numerusform>%n artifact in %1</numerusform>
            <numerusform>%n artifacts in %1</numerusform>
        </translation>
    </message>
    <message>
        <location line="-121"/>
        <source>Analyse-Cache</source>
        <translation>Analysis cache</translation>
    </message>
</context>
<context>
    <name>ListingSummary</name>
    <message>
        <location filename="../src/ui/flows/listing_summary.cpp" line="+68"/>
        <source>+%1 neu</source>
        <translation>+%1 new</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>-%1 entfernt</source>
        <translation>-%1 removed</translation>
    </message>
    <message numerus="yes">
        <location line="-48"/>
        <source>%1 (%Ln leere ausgeblendet)</source>
        <translation>
            <numerusform>%1 (%Ln empty package hidden)</numerusform>
            <numerusform>%1 (%Ln empty packages hidden)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>+%Ln Artefakte</source>
        <translation>
            <numerusform>+%Ln artifact</numerusform>
            <numerusform>+%Ln artifacts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>-%Ln Artefakte</source>
        <translation>
            <numerusform>-%Ln artifact</numerusform>
            <numerusform>-%Ln artifacts</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 mit %2</source>
        <comment>{packages} with {flows}</comment>
        <translation>%1 with %2</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln Packages</source>
        <translation>
            <numerusform>%Ln package</numerusform>
            <numerusform>%Ln packages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%Ln Artefakten</source>
        <comment>the flows of a listing: {packages} with {flows}</comment>
        <translation>
            <numerusform>%Ln artifact</numerusform>
            <numerusform>%Ln artifacts</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 (Cache: %2 Min.) - Aktualisiere im Hintergrund...</source>
        <translation>%1 (cache: %2 min) - refreshing in the background...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 - Aktualisiere im Hintergrund...</source>
        <translation>%1 - refreshing in the background...</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>%1 [%2]</source>
        <comment>{listing} [{changes}]</comment>
        <translation>%1 [%2]</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%Ln Packages (Offline-Modus)</source>
        <translation>
            <numerusform>%Ln package (offline mode)</numerusform>
            <numerusform>%Ln packages (offline mode)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LoadScriptCollectionsThread</name>
    <message>
        <location filename="../src/workers/script_collections_thread.cpp" line="+21"/>
        <source>Lade Script Collections...</source>
        <translation>Loading script collections...</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/ui/main_window.cpp" line="+170"/>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../src/ui/main_window_frame.cpp" line="+44"/>
        <source>Seitenleiste</source>
        <translation>Sidebar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Tarnwick-Logo</source>
        <translation>Tarnwick logo</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Bereit</source>
        <translation>Ready</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Anhalten</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Die Bereinigung nach dem laufenden Artefakt anhalten</source>
        <translation>Stop the clean-up after the artifact in progress</translation>
    </message>
</context>
<context>
    <name>OAuth2Client</name>
    <message>
        <location filename="../src/tenant/oauth2_client.cpp" line="+25"/>
        <source>Der Tenant leitet %1 um (HTTP-Status %2 nach %3); Umleitungen werden nicht verfolgt</source>
        <translation>The tenant redirects %1 (HTTP status %2 to %3); redirects are not followed</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>HTTP-Status %1 für %2</source>
        <translation>HTTP status %1 for %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Token-Anfrage fehlgeschlagen: %1</source>
        <translation>Token request failed: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Token-Anfrage an %1 abgelehnt: HTTP-Status %2</source>
        <translation>Token request to %1 refused: HTTP status %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Die Antwort des Token-Endpunkts %1 ist kein gültiges JSON (%2)</source>
        <translation>The reply of the token endpoint %1 is not valid JSON (%2)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Die Antwort des Token-Endpunkts %1 enthält kein access_token</source>
        <translation>The reply of the token endpoint %1 holds no access_token</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Das access_token in der Antwort von %1 ist kein Text</source>
        <translation>The access_token in the reply from %1 is no text</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Das access_token in der Antwort von %1 enthält einen Zeilenumbruch oder ein NUL-Zeichen und wird nicht verwendet</source>
        <translation>The access_token in the reply from %1 contains a line break or a NUL character and is not used</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Die Antwort von %1 ist kein gültiges JSON (%2)</source>
        <translation>The reply from %1 is not valid JSON (%2)</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Das CSRF-Token in der Antwort von %1 enthält einen Zeilenumbruch oder ein NUL-Zeichen und wird nicht verwendet</source>
        <translation>The CSRF token in the reply from %1 contains a line break or a NUL character and is not used</translation>
    </message>
</context>
<context>
    <name>OverviewFlow</name>
    <message>
        <location filename="../src/ui/flows/overview_flow.cpp" line="+119"/>
        <source>Die Artefakte des Systems sind noch nicht geladen.</source>
        <translation>The system&apos;s artifacts have not been loaded yet.</translation>
    </message>
    <message>
        <location line="+179"/>
        <source>Übersicht als CSV exportieren</source>
        <translation>Export the overview as CSV</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Übersicht als JSON exportieren</source>
        <translation>Export the overview as JSON</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Export fehlgeschlagen</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Übersicht exportiert: %1</source>
        <translation>Overview exported: %1</translation>
    </message>
</context>
<context>
    <name>OverviewPanel</name>
    <message>
        <location filename="../src/ui/panels/overview_panel.cpp" line="+118"/>
        <source>Übersicht</source>
        <translation>Overview</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Aktualisieren</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>CSV exportieren</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>JSON exportieren</source>
        <translation>Export JSON</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Anhalten</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Keine weiteren Analysen beginnen</source>
        <translation>Begin no further analyses</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Bereiche</source>
        <translation>Sections</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+39"/>
        <source>Packages</source>
        <translation>Packages</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>Script Collections</source>
        <translation>Script collections</translation>
    </message>
    <message>
        <location line="+39"/>
        <location line="+48"/>
        <source>Package</source>
        <translation>Package</translation>
    </message>
    <message>
        <location line="-47"/>
        <source>Artefakte</source>
        <translation>Artifacts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mit ungenutzten Ressourcen</source>
        <translation>With unused resources</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ungenutzte Dateien</source>
        <translation>Unused files</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ungenutzte Bytes</source>
        <translation>Unused bytes</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+171"/>
        <source>Gesamt</source>
        <translation>Total</translation>
    </message>
    <message>
        <location line="-150"/>
        <location line="+5"/>
        <source>Fehlgeschlagene Analysen</source>
        <translation>Failed analyses</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Artefakt</source>
        <translation>Artifact</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Übersicht: %1</source>
        <translation>Overview: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Die Script Collections werden gelesen...</source>
        <translation>Reading the script collections...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Die Script Collections konnten nicht gelesen werden: %1</source>
        <translation>The script collections could not be read: %1</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%1 von %Ln Artefakten</source>
        <translation>
            <numerusform>%1 of %Ln artifact</numerusform>
            <numerusform>%1 of %Ln artifacts</numerusform>
        </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1, hält an...</source>
        <translation>%1, stopping...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Angehalten bei %1</source>
        <translation>Stopped at %1</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln Artefakte analysiert</source>
        <translation>
            <numerusform>%Ln artifact analysed</numerusform>
            <numerusform>%Ln artifacts analysed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+31"/>
        <source>%Ln Bytes</source>
        <translation>
            <numerusform>%Ln byte</numerusform>
            <numerusform>%Ln bytes</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+2"/>
        <source>Package bereinigen</source>
        <translation>Clean package</translation>
    </message>
</context>
<context>
    <name>PackageCleanupFlow</name>
    <message>
        <location filename="../src/ui/flows/package_cleanup_flow.cpp" line="+67"/>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keine ungenutzten Ressourcen vorhanden.</source>
        <translation>No unused resources.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bitte geben Sie für %1 beide Versionsnummern an.</source>
        <translation>Please enter both version numbers for %1.</translation>
    </message>
    <message>
        <location line="+179"/>
        <source>Das Artefakt wurde nicht mehr gefunden.</source>
        <translation>The artifact was no longer found.</translation>
    </message>
    <message>
        <location line="-155"/>
        <source>Analyse geändert</source>
        <translation>Analysis changed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wurde erneut analysiert, während der Dialog offen war. Es wurde nichts geändert; bitte starten Sie die Bereinigung erneut.</source>
        <translation>%1 was analysed again while the dialog was open. Nothing was changed; please start the clean-up again.</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>Anmeldung am Tenant fehlgeschlagen, die Bereinigung wurde hier angehalten: %1</source>
        <translation>Signing in to the tenant failed, the clean-up was stopped here: %1</translation>
    </message>
</context>
<context>
    <name>PackageCleanupSummary</name>
    <message>
        <location filename="../src/ui/flows/package_cleanup_summary.cpp" line="+65"/>
        <source>%1: nicht bereinigt (%2)</source>
        <translation>%1: not cleaned (%2)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1: nichts gelöscht, die erneute Prüfung ist fehlgeschlagen (Backup-Version %2 erstellt)</source>
        <translation>%1: nothing deleted, the second check failed (backup version %2 created)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1: %2 gelöscht, %3 übersprungen, %4 fehlgeschlagen</source>
        <translation>%1: %2 deleted, %3 skipped, %4 failed</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, neue Version %2</source>
        <translation>%1, new version %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, keine neue Version</source>
        <translation>%1, no new version</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Bereinige %1/%2: %3...</source>
        <translation>Cleaning %1/%2: %3...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Bereinige %1/%2: %3... (wird danach angehalten)</source>
        <translation>Cleaning %1/%2: %3... (stopping afterwards)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1: erneute Analyse fehlgeschlagen (%2)</source>
        <translation>%1: analysing again failed (%2)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Jede Bereinigung lässt sich im Verlauf wiederherstellen.</source>
        <translation>Every clean-up can be restored from the history.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Bereinigung angehalten</source>
        <translation>Clean-up stopped</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Bereinigung erfolgreich</source>
        <translation>Clean-up successful</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Bereinigung abgeschlossen</source>
        <translation>Clean-up finished</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Im Verlauf wiederherstellen lassen sich: %1</source>
        <translation>These can be restored from the history: %1</translation>
    </message>
    <message>
        <location line="-117"/>
        <source>Fehler bei %1: %2</source>
        <translation>Error for %1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unbekannt, ob %1 gelöscht wurde: %2</source>
        <translation>Unknown whether %1 was deleted: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Neue Version nicht gespeichert: %1</source>
        <translation>New version not saved: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Protokoll nicht geschrieben: %1</source>
        <translation>Journal not written: %1</translation>
    </message>
    <message numerus="yes">
        <location line="+81"/>
        <source>%Ln Artefakte nicht begonnen, da angehalten</source>
        <translation>
            <numerusform>%Ln artifact not begun, since stopped</numerusform>
            <numerusform>%Ln artifacts not begun, since stopped</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Gesamt: %1, %2, %3 übersprungen, %4 fehlgeschlagen</source>
        <comment>Total: {n of m artifacts cleaned}, {n resources deleted}, ...</comment>
        <translation>Total: %1, %2, %3 skipped, %4 failed</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%1 von %Ln Artefakten bereinigt</source>
        <translation>
            <numerusform>%1 of %Ln artifact cleaned</numerusform>
            <numerusform>%1 of %Ln artifacts cleaned</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%Ln Ressourcen gelöscht</source>
        <translation>
            <numerusform>%Ln resource deleted</numerusform>
            <numerusform>%Ln resources deleted</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+15"/>
        <source>Package bereinigt: %1 von %Ln Artefakten</source>
        <translation>
            <numerusform>Package cleaned: %1 of %Ln artifact</numerusform>
            <numerusform>Package cleaned: %1 of %Ln artifacts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackageRunFlow</name>
    <message>
        <location filename="../src/ui/flows/package_run_flow.cpp" line="+50"/>
        <source>Alle Artefakte dieses Packages sind bereits analysiert</source>
        <translation>All artifacts of this package are analysed already</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>PackageRunSummary</name>
    <message>
        <location filename="../src/ui/flows/package_run_summary.cpp" line="+15"/>
        <source>Analysiere %1/%2: %3...</source>
        <translation>Analysing %1/%2: %3...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2 mit ungenutzten Ressourcen (%3), %4 sauber, %5</source>
        <comment>{n flows analysed}: {n} with unused resources ({n files}), {n} clean, {n errors}</comment>
        <translation>%1: %2 with unused resources (%3), %4 clean, %5</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln Artefakte analysiert</source>
        <translation>
            <numerusform>%Ln artifact analysed</numerusform>
            <numerusform>%Ln artifacts analysed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln Dateien</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln Fehler</source>
        <translation>
            <numerusform>%Ln error</numerusform>
            <numerusform>%Ln errors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>Die Analyse von %Ln Artefakten ist fehlgeschlagen:</source>
        <translation>
            <numerusform>The analysis of %Ln artifact failed:</numerusform>
            <numerusform>The analysis of %Ln artifacts failed:</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: %2</source>
        <comment>{flow name}: {error}</comment>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>... und %Ln weitere Artefakte</source>
        <translation>
            <numerusform>... and %Ln more artifact</numerusform>
            <numerusform>... and %Ln more artifacts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <location filename="../src/records/entity_fields.cpp" line="+70"/>
        <source>%1 ist kein JSON-Objekt, sondern %2</source>
        <translation>%1 is no JSON object but %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../src/records/integration_package.cpp" line="+29"/>
        <source>Das Feld &quot;%1&quot;</source>
        <translation>The field &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../src/records/integration_designtime_artifact.cpp" line="+19"/>
        <source>Der Artefakteintrag</source>
        <translation>The artifact entry</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Der Cache-Eintrag des Artefakts</source>
        <translation>The artifact&apos;s cache entry</translation>
    </message>
    <message>
        <location filename="../src/records/integration_package.cpp" line="+13"/>
        <source>Der Package-Eintrag</source>
        <translation>The package entry</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Der Cache-Eintrag des Packages</source>
        <translation>The package&apos;s cache entry</translation>
    </message>
    <message>
        <location filename="../src/records/json.cpp" line="-55"/>
        <source>Zeile %1, Spalte %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>%1: mehr als %2 verschachtelte Ebenen</source>
        <translation>%1: more than %2 nested levels</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>nicht lesbar</source>
        <translation>not readable</translation>
    </message>
    <message>
        <location filename="../src/records/resource.cpp" line="+14"/>
        <source>Der Ressourceneintrag</source>
        <translation>The resource entry</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Der Ressourcenname ist kein Text, sondern %1</source>
        <translation>The resource name is no text but %1</translation>
    </message>
    <message>
        <location filename="../src/records/timestamp.cpp" line="+42"/>
        <source>Ungültiger Zeitstempel: &quot;%1&quot; ist keine ganze Zahl</source>
        <translation>Invalid timestamp: &quot;%1&quot; is no whole number</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+18"/>
        <location line="+14"/>
        <location line="+25"/>
        <source>Ungültiger Zeitstempel: %1 liegt außerhalb des Kalenders</source>
        <translation>Invalid timestamp: %1 lies outside the calendar</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Ungültiger Zeitstempel: %1 ist keine Zahl</source>
        <translation>Invalid timestamp: %1 is no number</translation>
    </message>
</context>
<context>
    <name>ReferenceScanner</name>
    <message>
        <location filename="../src/analysis/reference_scanner.cpp" line="+72"/>
        <source>%1 Das heruntergeladene Archiv ist beschädigt; welche Ressourcen unbenutzt sind, lässt sich so nicht sicher entscheiden.</source>
        <translation>%1 The downloaded archive is damaged; which resources are unused cannot be decided safely from it.</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <location filename="../src/report/main.cpp" line="+40"/>
        <location line="+105"/>
        <location line="+39"/>
        <location line="+25"/>
        <location line="+20"/>
        <location line="+6"/>
        <location filename="../src/report/report_format.cpp" line="+122"/>
        <location line="+71"/>
        <source>Fehler: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <location line="-169"/>
        <source>System: %1</source>
        <translation>System: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tenant: %1</source>
        <translation>Tenant: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Token-Endpunkt: %1</source>
        <translation>Token endpoint: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Client-ID: %1</source>
        <translation>Client ID: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Client-Secret: aus dem Schlüsselbund (nicht angezeigt)</source>
        <translation>Client secret: from the keyring (not shown)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Client-Secret: aus %1 (nicht angezeigt)</source>
        <translation>Client secret: from %1 (not shown)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Vertrauenswürdige Zertifikate: die des Systems</source>
        <translation>Trusted certificates: the system&apos;s</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Verbindung fehlgeschlagen: %1</source>
        <translation>Connection failed: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Token erhalten</source>
        <translation>Token received</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lade die Artefaktliste...</source>
        <translation>Loading the list of artifacts...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 Einträge ausgewählt, bis zu %2 Analysen gleichzeitig</source>
        <translation>%1 entries chosen, up to %2 analyses at a time</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>fertig: %1</source>
        <translation>done: %1</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Der Bericht konnte nicht auf die Standardausgabe geschrieben werden</source>
        <translation>The report could not be written to standard output</translation>
    </message>
    <message>
        <location filename="../src/report/report_format.cpp" line="-86"/>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Draft</source>
        <translation>Draft</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>%1; braucht %2</source>
        <translation>%1; needs %2</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Bericht für %1 (System %2), %3</source>
        <translation>Report for %1 (system %2), %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bericht für %1, %2</source>
        <translation>Report for %1, %2</translation>
    </message>
    <message>
        <location filename="../src/report/report_options.cpp" line="+77"/>
        <source>--package und --flow lassen sich nicht zusammen angeben</source>
        <translation>--package and --flow cannot be given together</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Unerwartetes Argument (Nr. %1); Werte gehören zu einer Option</source>
        <translation>Unexpected argument (no. %1); values belong to an option</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Die Option %1 nimmt keinen Wert</source>
        <translation>The option %1 takes no value</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Unbekannte Option: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Unbekannte Option (Argument Nr. %1)</source>
        <translation>Unknown option (argument no. %1)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Die Option %1 braucht einen Wert</source>
        <translation>The option %1 needs a value</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Die Option %1 braucht einen nicht leeren Wert</source>
        <translation>The option %1 needs a value that is not empty</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Die Option %1 darf nur einmal angegeben werden</source>
        <translation>The option %1 may be given only once</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Unbekanntes Format; erlaubt sind text, json und csv</source>
        <translation>Unknown format; text, json and csv are allowed</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--jobs braucht eine ganze Zahl von 1 bis %1</source>
        <translation>--jobs needs a whole number from 1 to %1</translation>
    </message>
    <message>
        <location filename="../src/core/failure_text.h" line="+18"/>
        <source>unbekannter Fehler</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <location filename="../src/report/report_run.cpp" line="+34"/>
        <source>Die Antwort des Tenants enthält kein Artefakt</source>
        <translation>The tenant&apos;s reply holds no artifact</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Das Artefakt konnte nicht gelesen werden: %1</source>
        <translation>The artifact could not be read: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Die Package-Liste konnte nicht gelesen werden: %1</source>
        <translation>The list of packages could not be read: %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Die Artefakte des Packages konnten nicht gelesen werden: %1</source>
        <translation>The package&apos;s artifacts could not be read: %1</translation>
    </message>
    <message>
        <location filename="../src/report/tenant_connection.cpp" line="+57"/>
        <source>Kein Tenant angegeben: ohne --system braucht der Bericht die Umgebungsvariablen TARNWICK_BASE_URL, TARNWICK_TOKEN_URL, TARNWICK_CLIENT_ID und TARNWICK_CLIENT_SECRET; es fehlt: %1</source>
        <translation>No tenant given: without --system the report needs the environment variables TARNWICK_BASE_URL, TARNWICK_TOKEN_URL, TARNWICK_CLIENT_ID and TARNWICK_CLIENT_SECRET; missing: %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>TARNWICK_CA_BUNDLE nennt keine Datei: %1</source>
        <translation>TARNWICK_CA_BUNDLE names no file: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Keine registrierten Systeme: der Ordner %1 fehlt</source>
        <translation>No registered systems: the folder %1 is missing</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Das System &quot;%1&quot; ist nicht registriert</source>
        <translation>The system &quot;%1&quot; is not registered</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Für das System &quot;%1&quot; ist im Schlüsselbund kein Client-Secret zu finden</source>
        <translation>The keyring holds no client secret for the system &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../src/report/report_options.cpp" line="-85"/>
        <source>--journal lässt sich nur mit --system, --format und --verbose angeben</source>
        <translation>--journal can only be given with --system, --format and --verbose</translation>
    </message>
    <message>
        <location filename="../src/report/main.cpp" line="+22"/>
        <source>Fehler: Das Protokoll konnte nicht auf die Standardausgabe geschrieben werden</source>
        <translation>Error: The journal could not be written to standard output</translation>
    </message>
    <message>
        <location filename="../src/report/report_options.cpp" line="-7"/>
        <source>--no-cache und --cache-dir lassen sich nicht zusammen angeben</source>
        <translation>--no-cache and --cache-dir cannot be given together</translation>
    </message>
    <message>
        <location filename="../src/report/main.cpp" line="-96"/>
        <location filename="../src/report/report_format.cpp" line="-80"/>
        <source>Package %1</source>
        <translation>Package %1</translation>
    </message>
    <message>
        <location filename="../src/report/report_format.cpp" line="+3"/>
        <source>Artefakt %1 (%2)</source>
        <translation>Artifact %1 (%2)</translation>
    </message>
    <message>
        <location filename="../src/report/main.cpp" line="-3"/>
        <location filename="../src/report/report_format.cpp" line="+9"/>
        <source>Artefakt %1</source>
        <translation>Artifact %1</translation>
    </message>
    <message>
        <location filename="../src/report/report_format.cpp" line="+17"/>
        <source>keine ungenutzten Ressourcen</source>
        <translation>no unused resources</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln ungenutzte Ressourcen:</source>
        <translation>
            <numerusform>%Ln unused resource:</numerusform>
            <numerusform>%Ln unused resources:</numerusform>
        </translation>
    </message>
    <message>
        <location line="+31"/>
        <source>%1: %2 mit ungenutzten Ressourcen (%3), %4 sauber, %5</source>
        <comment>{n flows analysed}: {n} with unused resources ({n files}), {n} clean, {n errors}</comment>
        <translation>%1: %2 with unused resources (%3), %4 clean, %5</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln Artefakte analysiert</source>
        <translation>
            <numerusform>%Ln artifact analysed</numerusform>
            <numerusform>%Ln artifacts analysed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln Dateien</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%Ln Fehler</source>
        <translation>
            <numerusform>%Ln error</numerusform>
            <numerusform>%Ln errors</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/report/main.cpp" line="+60"/>
        <source>Lade die Script Collections...</source>
        <translation>Loading the script collections...</translation>
    </message>
    <message>
        <location filename="../src/report/report_format.cpp" line="-145"/>
        <source>gefunden</source>
        <translation>found</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skript fehlt</source>
        <translation>script missing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Script Collection fehlt</source>
        <translation>script collection missing</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 / %2: %3</source>
        <translation>%1 / %2: %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Script Collections:</source>
        <translation>Script collections:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Script Collection %1 (%2), Version %3, Package %4</source>
        <translation>Script collection %1 (%2), version %3, package %4</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Skripte nicht lesbar</source>
        <translation>scripts cannot be read</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: genutzt von %2</source>
        <translation>%1: used by %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: von keinem Artefakt genutzt</source>
        <translation>%1: used by no artifact</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: ungenutzt? noch nicht bekannt (nicht alle Artefakte analysiert)</source>
        <translation>%1: unused? not yet known (not every artifact analysed)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>defekt in %1: %2</source>
        <translation>broken in %1: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+110"/>
        <source>%Ln defekte Referenzen auf Script Collections</source>
        <translation>
            <numerusform>%Ln broken reference to script collections</numerusform>
            <numerusform>%Ln broken references to script collections</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/report/report_options.cpp" line="+114"/>
        <source>Aufruf: tarnwick-report [--system NAME] [--package ID ... | --flow ID ...]
                        [--format text|json|csv] [--fail-on-unused] [--fail-on-broken]
                        [--jobs N] [--verbose]
                        [--cache-dir DIR | --no-cache]
        tarnwick-report --journal [--system NAME] [--format text|json|csv]
Mehr dazu: tarnwick-report --help
</source>
        <translation>Usage: tarnwick-report [--system NAME] [--package ID ... | --flow ID ...]
                       [--format text|json|csv] [--fail-on-unused] [--fail-on-broken]
                       [--jobs N] [--verbose]
                       [--cache-dir DIR | --no-cache]
       tarnwick-report --journal [--system NAME] [--format text|json|csv]
More: tarnwick-report --help
</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Aufruf: tarnwick-report [Optionen]

Analysiert die Artefakte eines Tenants und berichtet ihre ungenutzten Ressourcen.
Der Bericht liest nur: er ändert nichts auf dem Tenant.

Tenant:
  --system NAME       ein in Tarnwick registriertes System (~/.tarnwick, das
                      Client-Secret aus dem Schlüsselbund/Secret Service)
  ohne --system       die Umgebungsvariablen TARNWICK_BASE_URL, TARNWICK_TOKEN_URL,
                      TARNWICK_CLIENT_ID und TARNWICK_CLIENT_SECRET

Auswahl (ohne beide: alle Artefakte des Tenants):
  --package ID        die Artefakte dieses Packages (mehrfach möglich)
  --flow ID           dieses Artefakt (mehrfach möglich; nicht zusammen mit
                      --package)

Ausgabe und Ablauf:
  --format FORMAT     text (Standard): ein Block je Artefakt mit seinen ungenutzten
                      Ressourcen und ihren Typen, dann eine Zusammenfassung;
                      json: ein JSON-Dokument mit Tenant, Zeit und je Artefakt
                      Package, ID, Name, Version, genutzten und ungenutzten
                      Ressourcen mit ihren Typen (ungenutzte mit ihren Bytes),
                      Abhängigkeiten unter den ungenutzten oder dem Fehler;
                      csv: eine Zeile je ungenutzter Ressource.
                      Dazu die Script Collections des ganzen Tenants (welche
                      Artefakte welche Skripte nutzen; ungenutzte Skripte nur,
                      wenn alle Artefakte analysiert wurden) und je Artefakt
                      seine Referenzen auf sie: gefunden, Skript fehlt, Script
                      Collection fehlt
  --fail-on-unused    Exit-Code 1, wenn ungenutzte Ressourcen gefunden werden
  --fail-on-broken    Exit-Code 1, wenn ein Artefakt ein Skript oder eine Script
                      Collection nennt, die es nicht gibt
  --jobs N            höchstens N Analysen gleichzeitig (1 bis 32, Standard 8);
                      die Artefaktlisten der Packages: höchstens 4 Anfragen
                      gleichzeitig (weniger, wenn N kleiner ist)
  --journal           statt einer Analyse das Protokoll der Bereinigungen und
                      Wiederherstellungen der registrierten Systeme ausgeben (mit
                      --system: nur dieses Systems); liest nur ~/.tarnwick und
                      verbindet sich mit keinem Tenant. text: ein Block je Vorgang;
                      json: {&quot;journal&quot;: [...]}; csv: eine Zeile je Vorgang
  --cache-dir DIR     Analyse-Cache in diesem Ordner (mit --system: statt im
                      Ordner des Systems); eine gespeicherte Version eines
                      Artefakts wird nur einmal heruntergeladen und analysiert
  --no-cache          jedes Artefakt vom Tenant lesen; den Cache weder lesen noch
                      schreiben
  -v, --verbose       Verbindung und Ablauf auf der Standardfehlerausgabe nennen
  -h, --help          diese Hilfe
  --version           die Version

Der Bericht geht auf die Standardausgabe, in fester Reihenfolge (Packages, darin die
Artefakte), wie auch immer die Analysen enden. Fortschritt steht auf der
Standardfehlerausgabe, nur wenn sie ein Terminal ist.

Umgebung:
  TARNWICK_BASE_URL       Basis-URL der API des Tenants (https://...)
  TARNWICK_TOKEN_URL      URL des OAuth-Token-Endpunkts
  TARNWICK_CLIENT_ID      OAuth-Client-ID
  TARNWICK_CLIENT_SECRET  OAuth-Client-Secret; wird nie ausgegeben
  TARNWICK_CA_BUNDLE      optional: PEM-Datei mit den Wurzelzertifikaten, denen
                          statt denen des Systems vertraut wird

Dateien (mit --system):
  ~/.tarnwick/gui_systems.json  die registrierten Systeme
  ~/.tarnwick/ca_bundle.pem     optional: Wurzelzertifikate wie TARNWICK_CA_BUNDLE
  ~/.tarnwick/journal.jsonl     das Protokoll der Bereinigungen (--journal)
  ~/.tarnwick/systems/NAME/analysis_cache.sqlite  der Analyse-Cache des Systems

Exit-Codes:
  0  fertig (mit --fail-on-unused: keine ungenutzten Ressourcen)
  1  ungenutzte Ressourcen gefunden (nur mit --fail-on-unused), oder defekte
     Referenzen auf Script Collections (nur mit --fail-on-broken)
  2  Aufruffehler
  3  Verbindungsfehler, oder ein Artefakt konnte nicht analysiert werden (die
     übrigen werden trotzdem berichtet)
</source>
        <translation>Usage: tarnwick-report [options]

Analyses the artifacts of a tenant and reports their unused resources.
The report only reads: it changes nothing on the tenant.

Tenant:
  --system NAME       a system registered in Tarnwick (~/.tarnwick, the client
                      secret from the keyring/Secret Service)
  without --system    the environment variables TARNWICK_BASE_URL,
                      TARNWICK_TOKEN_URL, TARNWICK_CLIENT_ID and
                      TARNWICK_CLIENT_SECRET

Selection (without either: every artifact of the tenant):
  --package ID        the artifacts of this package (may be repeated)
  --flow ID           this artifact (may be repeated; not together with
                      --package)

Output and run:
  --format FORMAT     text (default): one block per artifact with its unused
                      resources and their types, then a summary;
                      json: one JSON document with tenant, time and, per
                      artifact, package, ID, name, version, used and unused
                      resources with their types (the unused ones with their
                      bytes), dependencies among the unused ones, or the error;
                      csv: one row per unused resource.
                      Besides, the script collections of the whole tenant
                      (which artifacts use which scripts; unused scripts only
                      when every artifact was analysed) and, per artifact, its
                      references to them: found, script missing, script
                      collection missing
  --fail-on-unused    exit code 1 when unused resources are found
  --fail-on-broken    exit code 1 when an artifact names a script or a script
                      collection that does not exist
  --jobs N            at most N analyses at a time (1 to 32, default 8);
                      the packages&apos; artifact lists: at most 4 requests at a
                      time (fewer when N is smaller)
  --journal           print the journal of clean-ups and restores of the
                      registered systems instead of an analysis (with
                      --system: of that system only); reads only ~/.tarnwick
                      and connects to no tenant. text: one block per event;
                      json: {&quot;journal&quot;: [...]}; csv: one row per event
  --cache-dir DIR     analysis cache in this folder (with --system: instead of
                      in the system&apos;s folder); a saved version of an artifact
                      is downloaded and analysed only once
  --no-cache          read every artifact from the tenant; neither read nor
                      write the cache
  -v, --verbose       name the connection and the steps on standard error
  -h, --help          this help
  --version           the version

The report goes to standard output, in a fixed order (packages, the artifacts
within them), however the analyses end. Progress is shown on standard error,
only when it is a terminal.

Environment:
  TARNWICK_BASE_URL       base URL of the tenant&apos;s API (https://...)
  TARNWICK_TOKEN_URL      URL of the OAuth token endpoint
  TARNWICK_CLIENT_ID      OAuth client ID
  TARNWICK_CLIENT_SECRET  OAuth client secret; never printed
  TARNWICK_CA_BUNDLE      optional: PEM file with the root certificates to
                          trust instead of the system&apos;s

Files (with --system):
  ~/.tarnwick/gui_systems.json  the registered systems
  ~/.tarnwick/ca_bundle.pem     optional: root certificates as TARNWICK_CA_BUNDLE
  ~/.tarnwick/journal.jsonl     the journal of clean-ups (--journal)
  ~/.tarnwick/systems/NAME/analysis_cache.sqlite  the system&apos;s analysis cache

Exit codes:
  0  done (with --fail-on-unused: no unused resources)
  1  unused resources found (only with --fail-on-unused), or broken
     references to script collections (only with --fail-on-broken)
  2  usage error
  3  connection error, or an artifact could not be analysed (the others are
     reported all the same)
</translation>
    </message>
</context>
<context>
    <name>RestoreFlow</name>
    <message>
        <location filename="../src/ui/flows/restore_flow.cpp" line="+127"/>
        <source>Bitte geben Sie die Versionsnummer an, unter der der wiederhergestellte Stand gespeichert wird.</source>
        <translation>Please enter the version number under which the restored state is saved.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Wiederherstellen?</source>
        <translation>Restore?</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Stelle wieder her...</source>
        <translation>Restoring...</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Wiederherstellung erfolgreich</source>
        <translation>Restore successful</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>„%1“ aus Backup-Version &apos;%2&apos; wiederhergestellt</source>
        <translation>“%1” restored from backup version &apos;%2&apos;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Neue Version &apos;%1&apos; erstellt</source>
        <translation>New version &apos;%1&apos; created</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Bereinigung unterbrochen</source>
        <translation>Clean-up interrupted</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Die Bereinigung von „%1“ (System %2) wurde unterbrochen. Ihre Backup-Version ist %3; sie kann im Verlauf wiederhergestellt werden.</source>
        <translation>The clean-up of “%1” (system %2) was interrupted. Its backup version is %3; it can be restored from the history.</translation>
    </message>
    <message>
        <location line="-147"/>
        <location line="+13"/>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Der aktuelle Stand von „%1“ konnte nicht gelesen werden, es wurde nichts geändert: %2</source>
        <translation>The current state of “%1” could not be read, nothing was changed: %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Ungespeicherte Änderungen</source>
        <translation>Unsaved changes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Das Artefakt „%1“ hat Änderungen, die nicht als Version gespeichert sind; eine Wiederherstellung würde sie überschreiben. Es wurde nichts geändert. Bitte speichern Sie sie zuerst im SAP CPI als Version.</source>
        <translation>The artifact “%1” has changes that are not saved as a version; a restore would overwrite them. Nothing was changed. Please save them as a version in SAP CPI first.</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>Ergebnis unbekannt</source>
        <translation>Outcome unknown</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Neue Version nicht gespeichert</source>
        <translation>New version not saved</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Wiederherstellung nicht durchgeführt</source>
        <translation>Restore not carried out</translation>
    </message>
    <message numerus="yes">
        <location line="-81"/>
        <source>Soll das Artefakt „%1“ auf die Backup-Version %2 zurückgesetzt werden?

Es steht jetzt auf Version %3; damit werden die Versionen %4 zurückgenommen. Der aktuelle Stand auf dem Tenant wird durch den Inhalt der Backup-Version ersetzt und als Version %5 gespeichert.</source>
        <translation>
            <numerusform>Reset the artifact “%1” to the backup version %2?

It is at version %3 now; this rolls back version %4. The current state on the tenant is replaced by the content of the backup version and saved as version %5.</numerusform>
            <numerusform>Reset the artifact “%1” to the backup version %2?

It is at version %3 now; this rolls back the versions %4. The current state on the tenant is replaced by the content of the backup version and saved as version %5.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScriptCollections</name>
    <message>
        <location filename="../src/tenant/script_collections.cpp" line="+61"/>
        <source>Die Script Collections des Packages %1 konnten nicht gelesen werden: %2</source>
        <translation>The script collections of the package %1 could not be read: %2</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Die Script Collection %1 konnte nicht gelesen werden: %2</source>
        <translation>The script collection %1 could not be read: %2</translation>
    </message>
</context>
<context>
    <name>ScriptCollectionsTable</name>
    <message>
        <location filename="../src/ui/panels/script_collections_table.cpp" line="+39"/>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>nicht lesbar</source>
        <translation>not readable</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>noch nicht bekannt</source>
        <translation>not yet known</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>ungenutzt</source>
        <translation>unused</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+49"/>
        <source>Defekte Referenzen</source>
        <translation>Broken references</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>Fehlende Script Collections</source>
        <translation>Missing script collections</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Script Collections</source>
        <translation>Script collections</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Script Collection</source>
        <translation>Script collection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Package</source>
        <translation>Package</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Genutzt von</source>
        <translation>Used by</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ungenutzte Skripte</source>
        <translation>Unused scripts</translation>
    </message>
    <message numerus="yes">
        <location line="-117"/>
        <source>%Ln Artefakte</source>
        <translation>
            <numerusform>%Ln artifact</numerusform>
            <numerusform>%Ln artifacts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsFolder</name>
    <message>
        <location filename="../src/storage/files.cpp" line="+140"/>
        <source>Der Ordner &apos;%1&apos; ist ein symbolischer Link. Tarnwick folgt ihm nicht, damit Einstellungen und Listen nicht an einem anderen Ort landen. Bitte ersetzen Sie den Link durch einen Ordner.</source>
        <translation>The folder &apos;%1&apos; is a symbolic link. Tarnwick does not follow it, so that settings and listings do not end up somewhere else. Please replace the link with a folder.</translation>
    </message>
    <message>
        <location filename="../src/storage/settings_directory.cpp" line="+27"/>
        <source>&apos;%1&apos; ist keine gewöhnliche Datei (ein symbolischer Link, ein Ordner oder anderes). Tarnwick verwendet sie nicht und vertraut deshalb auch nicht den Wurzelzertifikaten des Systems. Bitte legen Sie dort eine Datei ab oder entfernen Sie den Eintrag.</source>
        <translation>&apos;%1&apos; is not a regular file (a symbolic link, a folder or something else). Tarnwick does not use it, and therefore does not trust the system&apos;s root certificates either. Please put a file there or remove the entry.</translation>
    </message>
</context>
<context>
    <name>SharedScripts</name>
    <message>
        <location filename="../src/ui/panels/shared_scripts_section.cpp" line="+40"/>
        <source>gefunden</source>
        <translation>found</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skript fehlt</source>
        <translation>script missing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Script Collection fehlt</source>
        <translation>script collection missing</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Gemeinsame Skripte</source>
        <translation>Shared scripts</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Script Collection</source>
        <translation>Script collection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Skript</source>
        <translation>Script</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>(nur im Manifest verlangt)</source>
        <translation>(required by the manifest only)</translation>
    </message>
</context>
<context>
    <name>SidebarPanel</name>
    <message>
        <location filename="../src/ui/panels/sidebar_panel.cpp" line="+121"/>
        <location line="+12"/>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>System hinzufügen</source>
        <translation>Add system</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>System löschen</source>
        <translation>Delete system</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+10"/>
        <source>Packages</source>
        <translation>Packages</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+30"/>
        <source>Suchen...</source>
        <translation>Search...</translation>
    </message>
    <message>
        <location line="-27"/>
        <source>Packages suchen</source>
        <translation>Search packages</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+23"/>
        <source>Artefakte</source>
        <translation>Artifacts</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Alle Artefakte analysieren</source>
        <translation>Analyse all artifacts</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Artefakte suchen</source>
        <translation>Search artifacts</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Keine Artefakte vorhanden</source>
        <translation>No artifacts</translation>
    </message>
    <message>
        <location line="-200"/>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Draft</source>
        <translation>Draft</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>Alle bereinigen</source>
        <translation>Clean all</translation>
    </message>
    <message>
        <location line="-48"/>
        <source>Übersicht</source>
        <translation>Overview</translation>
    </message>
</context>
<context>
    <name>Storage</name>
    <message>
        <location filename="../src/storage/artifact_cache_manager.cpp" line="+23"/>
        <source>&apos;%1&apos; ist keine Liste</source>
        <translation>&apos;%1&apos; is no list</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&apos;%1&apos; Eintrag %2 ist kein Objekt</source>
        <translation>&apos;%1&apos; entry %2 is no object</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&apos;%1&apos; ist kein Objekt</source>
        <translation>&apos;%1&apos; is no object</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&apos;artifacts&apos; des Packages &apos;%1&apos;</source>
        <translation>&apos;artifacts&apos; of the package &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 ist keine Liste</source>
        <translation>%1 is no list</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 Eintrag %2 ist kein Objekt</source>
        <translation>%1 entry %2 is no object</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>der Cache ist kein JSON-Objekt</source>
        <translation>the cache is no JSON object</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&apos;%1&apos; ist keine ganze Zahl</source>
        <translation>&apos;%1&apos; is no whole number</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Fehler beim Laden des Cache: %1</source>
        <translation>Error loading the cache: %1</translation>
    </message>
    <message>
        <location line="-86"/>
        <source>Fehler beim Speichern des Cache: %1</source>
        <translation>Error saving the cache: %1</translation>
    </message>
    <message>
        <location filename="../src/storage/cleanup_journal.cpp" line="+75"/>
        <location filename="../src/storage/files.cpp" line="-105"/>
        <location line="+37"/>
        <location line="+159"/>
        <location line="+6"/>
        <source>kann nicht geschrieben werden</source>
        <translation>cannot be written</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../src/storage/files.cpp" line="-44"/>
        <source>&apos;%1&apos; ist keine gewöhnliche Datei</source>
        <translation>&apos;%1&apos; is no regular file</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Zugriffsrechte können nicht gesetzt werden</source>
        <translation>access rights cannot be set</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&apos;%1&apos; %2: nur %3 von %4 Bytes geschrieben</source>
        <translation>&apos;%1&apos; %2: only %3 of %4 bytes written</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Fehler beim Schreiben des Bereinigungsprotokolls: %1</source>
        <translation>Error writing the clean-up journal: %1</translation>
    </message>
    <message>
        <location filename="../src/storage/files.cpp" line="-88"/>
        <source>&apos;%1&apos; %2: %3</source>
        <translation>&apos;%1&apos; %2: %3</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+6"/>
        <location line="+19"/>
        <source>Der Ordner &apos;%1&apos; kann nicht angelegt werden: %2</source>
        <translation>The folder &apos;%1&apos; cannot be created: %2</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>kann nicht gelesen werden</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>kann nicht ersetzt werden</source>
        <translation>cannot be replaced</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>kann nicht beiseitegelegt werden</source>
        <translation>cannot be set aside</translation>
    </message>
    <message>
        <location filename="../src/storage/json_text.cpp" line="+31"/>
        <source>kein gültiges JSON (%1)</source>
        <translation>no valid JSON (%1)</translation>
    </message>
    <message>
        <location filename="../src/storage/keychain_credential_store.cpp" line="+17"/>
        <source>Schlüsselbund: %1</source>
        <translation>Keyring: %1</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Schlüsselbund: keine Antwort innerhalb von %1 ms</source>
        <translation>Keyring: no answer within %1 ms</translation>
    </message>
    <message>
        <location filename="../src/storage/system_config.cpp" line="+13"/>
        <source>Feld &apos;%1&apos; fehlt</source>
        <translation>field &apos;%1&apos; is missing</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Feld &apos;%1&apos; ist kein Text</source>
        <translation>field &apos;%1&apos; is no text</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>kein Objekt</source>
        <translation>no object</translation>
    </message>
    <message>
        <location filename="../src/storage/system_config_manager.cpp" line="+15"/>
        <source>Fehler beim Laden der Systeme: %1</source>
        <translation>Error loading the systems: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler beim Speichern der Systeme: %1</source>
        <translation>Error saving the systems: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>die Systemdatei enthält keine Liste</source>
        <translation>the systems file holds no list</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Eintrag %1: %2</source>
        <translation>entry %1: %2</translation>
    </message>
    <message>
        <location line="+208"/>
        <source>Die bisherige Systemdatei bleibt als &apos;%1&apos; erhalten.</source>
        <translation>The previous systems file is kept as &apos;%1&apos;.</translation>
    </message>
    <message>
        <location filename="../src/storage/journal_history.cpp" line="+143"/>
        <source>Fehler beim Lesen des Bereinigungsprotokolls: %1</source>
        <translation>Error reading the clean-up journal: %1</translation>
    </message>
    <message>
        <location filename="../src/storage/files.cpp" line="-89"/>
        <source>&apos;%1&apos; ist ein symbolischer Link; Tarnwick folgt ihm nicht</source>
        <translation>&apos;%1&apos; is a symbolic link; Tarnwick does not follow it</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>&apos;%1&apos; ist größer als %2 Bytes und wird nicht gelesen</source>
        <translation>&apos;%1&apos; is larger than %2 bytes and is not read</translation>
    </message>
    <message>
        <location filename="../src/storage/analysis_cache.cpp" line="+55"/>
        <location line="+26"/>
        <location line="+9"/>
        <source>Fehler beim Öffnen des Analyse-Cache: %1</source>
        <translation>Error opening the analysis cache: %1</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>von einer neueren Version von Tarnwick geschrieben</source>
        <translation>written by a newer version of Tarnwick</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+17"/>
        <source>beschädigt</source>
        <translation>damaged</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Der Analyse-Cache %1 war %2 und wurde als %3 beiseitegelegt; er wird neu aufgebaut.</source>
        <translation>The analysis cache %1 was %2 and has been set aside as %3; it is being rebuilt.</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Fehler beim Laden des Analyse-Cache: %1</source>
        <translation>Error loading the analysis cache: %1</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Fehler beim Speichern des Analyse-Cache: %1</source>
        <translation>Error saving the analysis cache: %1</translation>
    </message>
</context>
<context>
    <name>SystemFlow</name>
    <message>
        <location filename="../src/ui/flows/system_flow.cpp" line="+61"/>
        <source>System hinzugefügt</source>
        <translation>System added</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&apos;%1&apos; wurde gespeichert.</source>
        <translation>&apos;%1&apos; has been saved.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Kein System ausgewählt</source>
        <translation>No system selected</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bitte wählen Sie ein System aus.</source>
        <translation>Please choose a system.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Möchten Sie das System &apos;%1&apos; wirklich löschen?

Diese Aktion kann nicht rückgängig gemacht werden.</source>
        <translation>Do you really want to delete the system &apos;%1&apos;?

This cannot be undone.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>System löschen</source>
        <translation>Delete system</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>System gelöscht</source>
        <translation>System deleted</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&apos;%1&apos; wurde entfernt.</source>
        <translation>&apos;%1&apos; has been removed.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Systeme mit gleichem Namen</source>
        <translation>Systems with the same name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mehrere Systeme heißen %1. Systeme eines Namens teilen sich ein Client-Secret im Schlüsselbund: das Secret des einen kann so an die Token-URL des anderen gehen.

Bitte löschen Sie diese Systeme und fügen Sie sie unter verschiedenen Namen neu hinzu.</source>
        <translation>Several systems are named %1. Systems of one name share one client secret in the keyring: one system&apos;s secret may thus go to the other&apos;s token URL.

Please delete these systems and add them again under different names.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <location line="-100"/>
        <source>Client-Secret nicht gespeichert</source>
        <translation>Client secret not stored</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&apos;%1&apos; wurde gespeichert, sein Client-Secret aber nicht: der Schlüsselbund hat es nicht angenommen (%2).

Das Secret gilt nur, bis Tarnwick beendet wird; danach hat das System keines. Tarnwick versucht es bei der nächsten Änderung der Systeme erneut zu speichern. Bitte entsperren Sie den Schlüsselbund und fügen Sie das System sonst nach einem Neustart erneut hinzu.</source>
        <translation>&apos;%1&apos; was saved, but not its client secret: the keyring did not accept it (%2).

The secret holds only until Tarnwick ends; after that the system has none. Tarnwick tries to store it again at the next change of the systems. Please unlock the keyring, or otherwise add the system again after a restart.</translation>
    </message>
</context>
<context>
    <name>TenantConnection</name>
    <message>
        <location filename="../src/report/tenant_connection.cpp" line="-19"/>
        <source>Die registrierten Systeme konnten nicht gelesen werden: die Datei %1 ist nicht lesbar</source>
        <translation>The registered systems could not be read: the file %1 is not readable</translation>
    </message>
</context>
<context>
    <name>TenantReply</name>
    <message>
        <location filename="../src/tenant/odata_error.cpp" line="+18"/>
        <source>Die Fehlerantwort des Tenants ist kein gültiges JSON (%1)</source>
        <translation>The tenant&apos;s error reply is not valid JSON (%1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Die Fehlerantwort des Tenants</source>
        <translation>The tenant&apos;s error reply</translation>
    </message>
    <message>
        <location filename="../src/tenant/odata_reply.cpp" line="+12"/>
        <source>Die Antwort des Tenants</source>
        <translation>The tenant&apos;s reply</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Das Feld &quot;results&quot; der Antwort ist keine Liste, sondern %1</source>
        <translation>The field &quot;results&quot; of the reply is no list but %1</translation>
    </message>
    <message>
        <location filename="../src/tenant/text_decoding.cpp" line="+41"/>
        <source>Unbekannter Zeichensatz der Antwort: %1</source>
        <translation>Unknown character set of the reply: %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Die Antwort ist kein gültiger Text im Zeichensatz %1</source>
        <translation>The reply is no valid text in the character set %1</translation>
    </message>
    <message>
        <location filename="../src/tenant/xml_element.cpp" line="+67"/>
        <source>Ungültiges XML in %1: mehr als %2 verschachtelte Elemente (Zeile %3)</source>
        <translation>Invalid XML in %1: more than %2 nested elements (line %3)</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Ungültiges XML in %1: %2 (Zeile %3)</source>
        <translation>Invalid XML in %1: %2 (line %3)</translation>
    </message>
    <message>
        <location filename="../src/tenant/oauth2_client.cpp" line="-27"/>
        <source>Die Antwort von %1 ist zu umfangreich: %2. So viel liest Tarnwick aus einer Antwort nicht.</source>
        <translation>The reply from %1 is too large: %2. Tarnwick does not read that much from one reply.</translation>
    </message>
    <message>
        <location filename="../src/tenant/odata_error.cpp" line="+18"/>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>TrustedRoots</name>
    <message>
        <location filename="../src/tenant/trusted_roots.cpp" line="+22"/>
        <source>Die Zertifikatsdatei &apos;%1&apos; ist größer als 16 MiB und wird nicht als Liste von Wurzelzertifikaten gelesen.</source>
        <translation>The certificate file &apos;%1&apos; is larger than 16 MiB and is not read as a list of root certificates.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Die Zertifikatsdatei &apos;%1&apos; ist keine gewöhnliche Datei.</source>
        <translation>The certificate file &apos;%1&apos; is not a regular file.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Die Zertifikatsdatei &apos;%1&apos; wird nicht verwendet: Gruppe oder andere Benutzer dürfen sie ändern und damit bestimmen, welchen Servern vertraut wird. Bitte entziehen Sie ihnen das Schreibrecht (chmod go-w).</source>
        <translation>The certificate file &apos;%1&apos; is not used: its group or other users may change it and so decide which servers are trusted. Please take away their right to write it (chmod go-w).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Die Zertifikatsdatei &apos;%1&apos; wird nicht verwendet: sie gehört weder Ihnen noch root.</source>
        <translation>The certificate file &apos;%1&apos; is not used: it belongs neither to you nor to root.</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+7"/>
        <location line="+20"/>
        <source>Die Zertifikatsdatei &apos;%1&apos; kann nicht gelesen werden: %2</source>
        <translation>The certificate file &apos;%1&apos; cannot be read: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Es gelten nur die Wurzelzertifikate aus %1, nicht die des Systems.</source>
        <translation>Only the root certificates in %1 are trusted, not the system&apos;s.</translation>
    </message>
</context>
<context>
    <name>UsageTrees</name>
    <message>
        <location filename="../src/ui/panels/usage_trees.cpp" line="+232"/>
        <source>… mehr als %1 weitere Pfade ausgelassen</source>
        <translation>… more than %1 further paths left out</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>… 1 weiterer Pfad ausgelassen</source>
        <translation>… 1 further path left out</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>… %1 weitere Pfade ausgelassen</source>
        <translation>… %1 further paths left out</translation>
    </message>
</context>
<context>
    <name>XmlDocument</name>
    <message>
        <location filename="../src/tenant/xml_element.cpp" line="-24"/>
        <source>%1 enthält eine Dokumenttypdeklaration (DOCTYPE, Zeile %2); Tarnwick liest XML nur ohne sie, damit keine Entitäten expandiert werden.</source>
        <translation>%1 contains a document type declaration (DOCTYPE, line %2); Tarnwick reads XML only without one, so that no entities are expanded.</translation>
    </message>
</context>
<context>
    <name>ZipError</name>
    <message>
        <location filename="../src/analysis/zip_error_text.cpp" line="+13"/>
        <source>mehrteilige ZIP-Archive werden nicht unterstützt</source>
        <translation>multi-part ZIP archives are not supported</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>die Daten lassen sich nicht lesen</source>
        <translation>the data cannot be read</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>die Prüfsumme stimmt nicht</source>
        <translation>the checksum does not match</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>die komprimierten Daten sind beschädigt</source>
        <translation>the compressed data is damaged</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nicht genug Arbeitsspeicher</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>die Kompressionsmethode wird nicht unterstützt</source>
        <translation>the compression method is not supported</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>die Daten enden vorzeitig</source>
        <translation>the data ends early</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>keine gültige ZIP-Struktur</source>
        <translation>no valid ZIP structure</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Inhaltsverzeichnis und Einträge des Archivs widersprechen sich</source>
        <translation>the archive&apos;s directory and entries contradict each other</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>die Verschlüsselungsmethode wird nicht unterstützt</source>
        <translation>the encryption method is not supported</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>der Eintrag ist verschlüsselt</source>
        <translation>the entry is encrypted</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Fehler %1 der ZIP-Bibliothek</source>
        <translation>ZIP library error %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../src/main.cpp" line="+32"/>
        <source>Tarnwick kann nicht starten</source>
        <translation>Tarnwick cannot start</translation>
    </message>
</context>
<context>
    <name>tarnwick::AnalyzeArtifactThread</name>
    <message>
        <location filename="../src/workers/analyze_artifact_thread.cpp" line="+26"/>
        <source>Lade Ressourcen...</source>
        <translation>Loading resources...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Analysiere Referenzen...</source>
        <translation>Analysing references...</translation>
    </message>
</context>
<context>
    <name>tarnwick::CleanArtifactThread</name>
    <message>
        <location filename="../src/workers/clean_artifact_thread.cpp" line="+129"/>
        <source>Erstelle Backup-Version %1...</source>
        <translation>Creating backup version %1...</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Fehler beim Erstellen der Backup-Version: %1</source>
        <translation>Error creating the backup version: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Backup-Version %1 erstellt</source>
        <translation>Backup version %1 created</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Prüfe Ressourcen erneut...</source>
        <translation>Checking the resources again...</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Fehler beim erneuten Prüfen der Ressourcen, es wurde nichts gelöscht: %1</source>
        <translation>Error checking the resources again, nothing was deleted: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Übersprungen: %1 (nicht mehr vorhanden)</source>
        <translation>Skipped: %1 (no longer there)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Übersprungen: %1 (wird inzwischen verwendet)</source>
        <translation>Skipped: %1 (now in use)</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Lösche %1...</source>
        <translation>Deleting %1...</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+23"/>
        <source>Fehler bei %1: %2</source>
        <translation>Error with %1: %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Erstelle neue Version %1...</source>
        <translation>Creating new version %1...</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+6"/>
        <source>Fehler beim Erstellen der neuen Version: %1</source>
        <translation>Error creating the new version: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Version %1 erstellt</source>
        <translation>Version %1 created</translation>
    </message>
    <message>
        <location line="-217"/>
        <source>Der aktuelle Stand des Artefakts konnte nicht gelesen werden, es wurde nichts gespeichert und nichts gelöscht: %1</source>
        <translation>The artifact&apos;s current state could not be read; nothing was saved and nothing was deleted: %1</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Prüfe den aktuellen Stand des Artefakts...</source>
        <translation>Checking the artifact&apos;s current state...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Das Artefakt hat Änderungen, die nicht als Version gespeichert sind (Draft-Status). Es wurde nichts gespeichert und nichts gelöscht. Bitte speichern Sie es zuerst im SAP CPI als Version und analysieren Sie es erneut.</source>
        <translation>The artifact has changes that are not saved as a version (draft). Nothing was saved and nothing deleted. Please save it as a version in SAP CPI first and analyse it again.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Das Artefakt wurde seit der Analyse geändert: Es steht jetzt auf Version %1, analysiert wurde Version %2. Es wurde nichts gespeichert und nichts gelöscht; es wird erneut analysiert.</source>
        <translation>The artifact has changed since the analysis: it is at version %1 now, version %2 was analysed. Nothing was saved and nothing deleted; it is analysed again.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Die Version %1 existiert bereits. Es wurde nichts gespeichert und nichts gelöscht; bitte wählen Sie eine andere Versionsnummer.</source>
        <translation>The version %1 exists already. Nothing was saved and nothing deleted; please choose another version number.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ob die Version %1 noch frei ist, konnte nicht geprüft werden; es wurde nichts gespeichert und nichts gelöscht: %2</source>
        <translation>Whether the version %1 is still free could not be checked; nothing was saved and nothing deleted: %2</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Ob die Backup-Version %1 gespeichert wurde, ist unbekannt (%2); es wurde nichts gelöscht. Bitte prüfen Sie das Artefakt im SAP CPI.</source>
        <translation>Whether the backup version %1 was saved is unknown (%2); nothing was deleted. Please check the artifact in SAP CPI.</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Das Protokoll der Bereinigung konnte nicht geschrieben werden, daher wurde nichts gelöscht: %1</source>
        <translation>The clean-up journal could not be written, so nothing was deleted: %1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Prüfe, welche Ressourcen gelöscht wurden...</source>
        <translation>Checking which resources were deleted...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ob %1 gelöscht wurde, ist unbekannt: %2</source>
        <translation>Whether %1 was deleted is unknown: %2</translation>
    </message>
</context>
<context>
    <name>tarnwick::HistoryDialog</name>
    <message>
        <location filename="../src/ui/dialogs/history_dialog.cpp" line="+39"/>
        <location line="+13"/>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Verlauf von %1</source>
        <translation>History of %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bereinigungen und Wiederherstellungen dieses Systems, die neuesten zuerst. Eine Bereinigung lässt sich aus ihrer Backup-Version wiederherstellen.</source>
        <translation>This system&apos;s clean-ups and restores, newest first. A clean-up can be restored from its backup version.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Für dieses System ist noch keine Bereinigung verzeichnet.</source>
        <translation>No clean-up is recorded for this system yet.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Bereinigung am %1</source>
        <translation>Clean-up on %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wiederherstellung am %1</source>
        <translation>Restore on %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Backup-Version: %1 • Neue Version: %2</source>
        <translation>Backup version: %1 • New version: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gelöscht (%1): %2</source>
        <translation>Deleted (%1): %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Zum Löschen vorgesehen (%1): %2</source>
        <translation>Planned for deletion (%1): %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Nicht gelöscht (Fehler): %1</source>
        <translation>Not deleted (error): %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Übersprungen: %1</source>
        <translation>Skipped: %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+3"/>
        <source>Neue Version nach der Wiederherstellung</source>
        <translation>New version after the restore</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wiederherstellen</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 aus Backup-Version %2 wiederherstellen</source>
        <translation>Restore %1 from backup version %2</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Wiederhergestellt</source>
        <translation>Restored</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Inhalt wiederhergestellt, keine Version</source>
        <translation>Content restored, no version</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fehlgeschlagen, nichts geändert</source>
        <translation>Failed, nothing changed</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Unterbrochen</source>
        <translation>Interrupted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Abgebrochen</source>
        <translation>Aborted</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Abgeschlossen</source>
        <translation>Completed</translation>
    </message>
    <message>
        <location line="-88"/>
        <source>Wird gelöscht (%1): %2</source>
        <translation>Being deleted (%1): %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Unbekannt, ob gelöscht: %1</source>
        <translation>Unknown whether deleted: %1</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Läuft</source>
        <translation>Running</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Teilweise fehlgeschlagen</source>
        <translation>Partly failed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nichts gelöscht</source>
        <translation>Nothing deleted</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Neue Version fehlt</source>
        <translation>New version missing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ergebnis unbekannt</source>
        <translation>Outcome unknown</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nicht durchgeführt</source>
        <translation>Not carried out</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Keine Änderungen</source>
        <translation>No changes</translation>
    </message>
</context>
<context>
    <name>tarnwick::LoadPackagesWithArtifactsThread</name>
    <message>
        <location filename="../src/workers/listing_threads.cpp" line="+22"/>
        <source>Lade Artefakte (%1/%2): %3...</source>
        <translation>Loading artifacts (%1/%2): %3...</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Lade Packages...</source>
        <translation>Loading packages...</translation>
    </message>
</context>
<context>
    <name>tarnwick::PackageCleanupDialog</name>
    <message>
        <location filename="../src/ui/dialogs/package_cleanup_dialog.cpp" line="+42"/>
        <source>Package bereinigen</source>
        <translation>Clean package</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Alle Artefakte von %1 bereinigen</source>
        <translation>Clean all artifacts of %1</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%n Artefakt(e) mit ungenutzten Ressourcen. Die ausgewählten werden nacheinander bereinigt, jedes wie bei einer einzelnen Bereinigung. Anhalten wirkt nach dem Artefakt, das gerade bereinigt wird.</source>
        <translation>
            <numerusform>%n artifact with unused resources. The chosen ones are cleaned one after the other, each as in a single clean-up. Stopping takes effect after the artifact being cleaned.</numerusform>
            <numerusform>%n artifacts with unused resources. The chosen ones are cleaned one after the other, each as in a single clean-up. Stopping takes effect after the artifact being cleaned.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Zu bereinigende Artefakte</source>
        <translation>Artifacts to clean</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Bereinigung starten</source>
        <translation>Start clean-up</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+1"/>
        <source>%1 bereinigen</source>
        <translation>Clean %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Aktuelle Version: %1</source>
        <translation>Current version: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Draft-Version: Bitte speichern Sie das Artefakt zuerst im SAP CPI als Version, bevor Sie es bereinigen.</source>
        <translation>Draft version: please save the artifact as a version in SAP CPI before cleaning it.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Zu löschende Ressourcen: %1</source>
        <translation>Resources to delete: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Backup-Version von %1</source>
        <translation>Backup version of %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Neue Version von %1</source>
        <translation>New version of %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Backup-Version</source>
        <translation>Backup version</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Neue Version</source>
        <translation>New version</translation>
    </message>
    <message>
        <location line="-53"/>
        <source>Draft</source>
        <translation>Draft</translation>
    </message>
</context>
<context>
    <name>tarnwick::RestoreArtifactThread</name>
    <message>
        <location filename="../src/workers/restore_artifact_thread.cpp" line="+35"/>
        <source>Das Archiv enthält keine Flussdatei (.iflw).</source>
        <translation>The archive holds no flow file (.iflw).</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Am Artefakt auf dem Tenant wurde nichts geändert.</source>
        <translation>Nothing was changed on the artifact on the tenant.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lade Backup-Version %1...</source>
        <translation>Loading backup version %1...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Die Backup-Version %1 konnte nicht geladen werden: %2

%3</source>
        <translation>The backup version %1 could not be loaded: %2

%3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Die Backup-Version %1 ist kein lesbares Archiv eines Artefakts: %2

%3</source>
        <translation>The backup version %1 is no readable integration flow archive: %2

%3</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Lade Backup-Version %1 auf den Tenant...</source>
        <translation>Uploading backup version %1 to the tenant...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Der Tenant hat den Inhalt der Backup-Version %1 abgelehnt: %2

%3</source>
        <translation>The tenant refused the content of the backup version %1: %2

%3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Erstelle Version %1...</source>
        <translation>Creating version %1...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Version %1 erstellt</source>
        <translation>Version %1 created</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Der Inhalt der Backup-Version %1 ist wiederhergestellt, aber die Version %2 wurde nicht gespeichert: %3

Bitte speichern Sie das Artefakt im SAP CPI als Version.</source>
        <translation>The content of the backup version %1 is restored, but the version %2 was not saved: %3

Please save the artifact as a version in SAP CPI.</translation>
    </message>
    <message>
        <location line="-108"/>
        <source>Prüfe den aktuellen Stand des Artefakts...</source>
        <translation>Checking the artifact&apos;s current state...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Der aktuelle Stand des Artefakts konnte nicht gelesen werden: %1</source>
        <translation>The artifact&apos;s current state could not be read: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Das Artefakt hat Änderungen, die nicht als Version gespeichert sind. Bitte speichern Sie sie zuerst im SAP CPI als Version.</source>
        <translation>The artifact has changes that are not saved as a version. Please save them as a version in SAP CPI first.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Das Artefakt steht inzwischen auf Version %1, nicht mehr auf %2. Bitte starten Sie die Wiederherstellung erneut.</source>
        <translation>The artifact is at version %1 by now, no longer at %2. Please start the restore again.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Die Version %1 existiert bereits; bitte wählen Sie eine andere Versionsnummer.</source>
        <translation>The version %1 exists already; please choose another version number.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ob die Version %1 noch frei ist, konnte nicht geprüft werden: %2</source>
        <translation>Whether the version %1 is still free could not be checked: %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Gelesen: Das Artefakt steht auf Version %1.</source>
        <translation>Read back: the artifact is at version %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Gelesen: Das Artefakt hat Änderungen, die nicht als Version gespeichert sind; der Inhalt wurde vermutlich übernommen.</source>
        <translation>Read back: the artifact has changes that are not saved as a version; the content was probably taken.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Das Artefakt konnte auch danach nicht gelesen werden: %1</source>
        <translation>The artifact could not be read afterwards either: %1</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Unbekannt: Ob der Tenant den Inhalt der Backup-Version %1 übernommen hat, ist nicht bekannt (%2). Bitte prüfen Sie das Artefakt im SAP CPI.

%3</source>
        <translation>Unknown: whether the tenant took the content of the backup version %1 is not known (%2). Please check the artifact in SAP CPI.

%3</translation>
    </message>
</context>
</TS>
