<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ArtifactClient</name>
    <message>
        <source>Ungültige URL: das Artefakt hat keinen Link auf seine Ressourcen</source>
        <translation>Invalid URL: the artifact has no link to its resources</translation>
    </message>
    <message>
        <source>Antwort mit HTTP-Status %1 nicht lesbar: %2</source>
        <translation>Reply with HTTP status %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Ungültige Artefaktart: &quot;%1&quot;</source>
        <translation>Invalid artifact kind: &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>FlowArchive</name>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>Der Eintrag %1 ist entpackt größer als %2, die Grenze für einen Eintrag eines Integrationsflusses.</source>
        <translation>The entry %1 is larger than %2 when unpacked, the limit for an entry of an integration flow.</translation>
    </message>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Das Archiv des Integrationsflusses ist leer und kein ZIP-Archiv.</source>
        <translation>The integration flow&apos;s archive is empty and no ZIP archive.</translation>
    </message>
    <message>
        <source>Das Archiv des Integrationsflusses kann nicht geöffnet werden: %1</source>
        <translation>The integration flow&apos;s archive cannot be opened: %1</translation>
    </message>
    <message>
        <source>Das Archiv des Integrationsflusses ist kein lesbares ZIP-Archiv: %1</source>
        <translation>The integration flow&apos;s archive is no readable ZIP archive: %1</translation>
    </message>
    <message>
        <source>Das Archiv des Integrationsflusses ist beschädigt: %1</source>
        <translation>The integration flow&apos;s archive is damaged: %1</translation>
    </message>
    <message>
        <source>Der Eintrag %1 ist kein gültiger UTF-8-Text (ungültiges Byte an Position %2).</source>
        <translation>The entry %1 is no valid UTF-8 text (invalid byte at position %2).</translation>
    </message>
    <message>
        <source>Der Eintrag %1 kann nicht geöffnet werden: %2</source>
        <translation>The entry %1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>Der Eintrag %1 kann nicht vollständig gelesen werden: %2</source>
        <translation>The entry %1 cannot be read completely: %2</translation>
    </message>
    <message>
        <source>Der Eintrag %1 ist beschädigt: %2 Bytes statt der angegebenen %3 Bytes.</source>
        <translation>The entry %1 is damaged: %2 bytes instead of the stated %3 bytes.</translation>
    </message>
</context>
<context>
    <name>HttpSession</name>
    <message>
        <source>Die HTTP-Bibliothek konnte nicht gestartet werden</source>
        <translation>The HTTP library could not be started</translation>
    </message>
    <message>
        <source>Ungültige URL: &quot;%1&quot;</source>
        <translation>Invalid URL: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Unverschlüsselte Verbindung zu %1 abgelehnt: nur https:// ist erlaubt (http:// nur für lokale Adressen)</source>
        <translation>Unencrypted connection to %1 refused: only https:// is allowed (http:// only for local addresses)</translation>
    </message>
    <message>
        <source>Ungültige URL: &quot;%1&quot; (nur https:// wird unterstützt)</source>
        <translation>Invalid URL: &quot;%1&quot; (only https:// is supported)</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Kein Speicher für die Kopfzeilen der Anfrage</source>
        <translation>No memory for the request&apos;s headers</translation>
    </message>
    <message>
        <source>Die Kopfzeile &quot;%1&quot; enthält einen Zeilenumbruch oder ein NUL-Zeichen und wird nicht gesendet</source>
        <translation>The header &quot;%1&quot; contains a line break or a NUL character and is not sent</translation>
    </message>
    <message>
        <source>Ungültige Basis-URL: &quot;%1&quot;</source>
        <translation>Invalid base URL: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Die HTTP-Sitzung konnte nicht angelegt werden</source>
        <translation>The HTTP session could not be created</translation>
    </message>
    <message>
        <source>Die Antwort von %1 ist größer als %2, die Grenze für eine Antwort des Tenants</source>
        <translation>The reply from %1 is larger than %2, the limit for a reply of the tenant</translation>
    </message>
    <message>
        <source>Keine vollständige Antwort von %1 innerhalb von %2; die Anfrage wurde abgebrochen</source>
        <translation>No complete reply from %1 within %2; the request was cancelled</translation>
    </message>
    <message>
        <source>Verbindung zu %1 fehlgeschlagen: %2</source>
        <translation>Connection to %1 failed: %2</translation>
    </message>
    <message>
        <source>Die HTTP-Verbindung konnte nicht angelegt werden</source>
        <translation>The HTTP connection could not be created</translation>
    </message>
</context>
<context>
    <name>LoadPackagesWithArtifactsThread</name>
    <message>
        <source>Lade Artefakte (%1/%2): %3...</source>
        <translation>Loading artifacts (%1/%2): %3...</translation>
    </message>
</context>
<context>
    <name>OAuth2Client</name>
    <message>
        <source>Der Tenant leitet %1 um (HTTP-Status %2 nach %3); Umleitungen werden nicht verfolgt</source>
        <translation>The tenant redirects %1 (HTTP status %2 to %3); redirects are not followed</translation>
    </message>
    <message>
        <source>HTTP-Status %1 für %2</source>
        <translation>HTTP status %1 for %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Token-Anfrage fehlgeschlagen: %1</source>
        <translation>Token request failed: %1</translation>
    </message>
    <message>
        <source>Token-Anfrage an %1 abgelehnt: HTTP-Status %2</source>
        <translation>Token request to %1 refused: HTTP status %2</translation>
    </message>
    <message>
        <source>Die Antwort des Token-Endpunkts %1 ist kein gültiges JSON (%2)</source>
        <translation>The reply of the token endpoint %1 is no valid JSON (%2)</translation>
    </message>
    <message>
        <source>Die Antwort des Token-Endpunkts %1 enthält kein access_token</source>
        <translation>The reply of the token endpoint %1 holds no access_token</translation>
    </message>
    <message>
        <source>Das access_token in der Antwort von %1 ist kein Text</source>
        <translation>The access_token in the reply from %1 is no text</translation>
    </message>
    <message>
        <source>Das access_token in der Antwort von %1 enthält einen Zeilenumbruch oder ein NUL-Zeichen und wird nicht verwendet</source>
        <translation>The access_token in the reply from %1 contains a line break or a NUL character and is not used</translation>
    </message>
    <message>
        <source>Die Antwort von %1 ist kein gültiges JSON (%2)</source>
        <translation>The reply from %1 is no valid JSON (%2)</translation>
    </message>
    <message>
        <source>Das CSRF-Token in der Antwort von %1 enthält einen Zeilenumbruch oder ein NUL-Zeichen und wird nicht verwendet</source>
        <translation>The CSRF token in the reply from %1 contains a line break or a NUL character and is not used</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>%1 ist kein JSON-Objekt, sondern %2</source>
        <translation>%1 is no JSON object but %2</translation>
    </message>
    <message>
        <source>Das Feld &quot;%1&quot;</source>
        <translation>The field &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Der Artefakteintrag</source>
        <translation>The artifact entry</translation>
    </message>
    <message>
        <source>Der Cache-Eintrag des Artefakts</source>
        <translation>The artifact&apos;s cache entry</translation>
    </message>
    <message>
        <source>Der Paketeintrag</source>
        <translation>The package entry</translation>
    </message>
    <message>
        <source>Der Cache-Eintrag des Pakets</source>
        <translation>The package&apos;s cache entry</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2</source>
        <translation>line %1, column %2</translation>
    </message>
    <message>
        <source>%1: mehr als %2 verschachtelte Ebenen</source>
        <translation>%1: more than %2 nested levels</translation>
    </message>
    <message>
        <source>nicht lesbar</source>
        <translation>not readable</translation>
    </message>
    <message>
        <source>Der Ressourceneintrag</source>
        <translation>The resource entry</translation>
    </message>
    <message>
        <source>Der Ressourcenname ist kein Text, sondern %1</source>
        <translation>The resource name is no text but %1</translation>
    </message>
    <message>
        <source>Ungültiger Zeitstempel: &quot;%1&quot; ist keine ganze Zahl</source>
        <translation>Invalid timestamp: &quot;%1&quot; is no whole number</translation>
    </message>
    <message>
        <source>Ungültiger Zeitstempel: %1 liegt außerhalb des Kalenders</source>
        <translation>Invalid timestamp: %1 lies outside the calendar</translation>
    </message>
    <message>
        <source>Ungültiger Zeitstempel: %1 ist keine Zahl</source>
        <translation>Invalid timestamp: %1 is no number</translation>
    </message>
</context>
<context>
    <name>ReferenceScanner</name>
    <message>
        <source>%1 Das heruntergeladene Archiv ist beschädigt; welche Ressourcen unbenutzt sind, lässt sich so nicht sicher entscheiden.</source>
        <translation>%1 The downloaded archive is damaged; which resources are unused cannot be decided safely from it.</translation>
    </message>
</context>
<context>
    <name>Storage</name>
    <message>
        <source>&apos;%1&apos; ist keine Liste</source>
        <translation>&apos;%1&apos; is no list</translation>
    </message>
    <message>
        <source>&apos;%1&apos; Eintrag %2 ist kein Objekt</source>
        <translation>&apos;%1&apos; entry %2 is no object</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein Objekt</source>
        <translation>&apos;%1&apos; is no object</translation>
    </message>
    <message>
        <source>&apos;artifacts&apos; des Pakets &apos;%1&apos;</source>
        <translation>&apos;artifacts&apos; of the package &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 ist keine Liste</source>
        <translation>%1 is no list</translation>
    </message>
    <message>
        <source>%1 Eintrag %2 ist kein Objekt</source>
        <translation>%1 entry %2 is no object</translation>
    </message>
    <message>
        <source>der Cache ist kein JSON-Objekt</source>
        <translation>the cache is no JSON object</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist keine ganze Zahl</source>
        <translation>&apos;%1&apos; is no whole number</translation>
    </message>
    <message>
        <source>Fehler beim Laden des Cache: %1</source>
        <translation>Error loading the cache: %1</translation>
    </message>
    <message>
        <source>Fehler beim Speichern des Cache: %1</source>
        <translation>Error saving the cache: %1</translation>
    </message>
    <message>
        <source>kann nicht geschrieben werden</source>
        <translation>cannot be written</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist keine gewöhnliche Datei</source>
        <translation>&apos;%1&apos; is no regular file</translation>
    </message>
    <message>
        <source>Zugriffsrechte können nicht gesetzt werden</source>
        <translation>access rights cannot be set</translation>
    </message>
    <message>
        <source>&apos;%1&apos; %2: nur %3 von %4 Bytes geschrieben</source>
        <translation>&apos;%1&apos; %2: only %3 of %4 bytes written</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben des Bereinigungsprotokolls: %1</source>
        <translation>Error writing the clean-up journal: %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; %2: %3</source>
        <translation>&apos;%1&apos; %2: %3</translation>
    </message>
    <message>
        <source>Der Ordner &apos;%1&apos; kann nicht angelegt werden: %2</source>
        <translation>The folder &apos;%1&apos; cannot be created: %2</translation>
    </message>
    <message>
        <source>kann nicht gelesen werden</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>kann nicht ersetzt werden</source>
        <translation>cannot be replaced</translation>
    </message>
    <message>
        <source>kann nicht beiseitegelegt werden</source>
        <translation>cannot be set aside</translation>
    </message>
    <message>
        <source>kein gültiges JSON (%1)</source>
        <translation>no valid JSON (%1)</translation>
    </message>
    <message>
        <source>Schlüsselbund: %1</source>
        <translation>Keyring: %1</translation>
    </message>
    <message>
        <source>Schlüsselbund: keine Antwort innerhalb von %1 ms</source>
        <translation>Keyring: no answer within %1 ms</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; fehlt</source>
        <translation>field &apos;%1&apos; is missing</translation>
    </message>
    <message>
        <source>Feld &apos;%1&apos; ist kein Text</source>
        <translation>field &apos;%1&apos; is no text</translation>
    </message>
    <message>
        <source>kein Objekt</source>
        <translation>no object</translation>
    </message>
    <message>
        <source>Fehler beim Laden der Systeme: %1</source>
        <translation>Error loading the systems: %1</translation>
    </message>
    <message>
        <source>Fehler beim Speichern der Systeme: %1</source>
        <translation>Error saving the systems: %1</translation>
    </message>
    <message>
        <source>die Systemdatei enthält keine Liste</source>
        <translation>the systems file holds no list</translation>
    </message>
    <message>
        <source>Eintrag %1: %2</source>
        <translation>entry %1: %2</translation>
    </message>
    <message>
        <source>Die bisherige Systemdatei bleibt als &apos;%1&apos; erhalten.</source>
        <translation>The previous systems file is kept as &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>TenantReply</name>
    <message>
        <source>Die Fehlerantwort des Tenants ist kein gültiges JSON (%1)</source>
        <translation>The tenant&apos;s error reply is no valid JSON (%1)</translation>
    </message>
    <message>
        <source>Die Fehlerantwort des Tenants</source>
        <translation>The tenant&apos;s error reply</translation>
    </message>
    <message>
        <source>Die Antwort des Tenants</source>
        <translation>The tenant&apos;s reply</translation>
    </message>
    <message>
        <source>Das Feld &quot;results&quot; der Antwort ist keine Liste, sondern %1</source>
        <translation>The field &quot;results&quot; of the reply is no list but %1</translation>
    </message>
    <message>
        <source>Unbekannter Zeichensatz der Antwort: %1</source>
        <translation>Unknown character set of the reply: %1</translation>
    </message>
    <message>
        <source>Die Antwort ist kein gültiger Text im Zeichensatz %1</source>
        <translation>The reply is no valid text in the character set %1</translation>
    </message>
    <message>
        <source>Ungültiges XML in %1: mehr als %2 verschachtelte Elemente (Zeile %3)</source>
        <translation>Invalid XML in %1: more than %2 nested elements (line %3)</translation>
    </message>
    <message>
        <source>Ungültiges XML in %1: %2 (Zeile %3)</source>
        <translation>Invalid XML in %1: %2 (line %3)</translation>
    </message>
</context>
<context>
    <name>tarnwick::AnalyzeArtifactThread</name>
    <message>
        <source>Lade Ressourcen...</source>
        <translation>Loading resources...</translation>
    </message>
    <message>
        <source>Analysiere Referenzen...</source>
        <translation>Analysing references...</translation>
    </message>
</context>
<context>
    <name>tarnwick::CleanArtifactThread</name>
    <message>
        <source>Erstelle Backup-Version %1...</source>
        <translation>Creating backup version %1...</translation>
    </message>
    <message>
        <source>Fehler beim Erstellen der Backup-Version: %1</source>
        <translation>Error creating the backup version: %1</translation>
    </message>
    <message>
        <source>Backup-Version %1 erstellt</source>
        <translation>Backup version %1 created</translation>
    </message>
    <message>
        <source>Prüfe Ressourcen erneut...</source>
        <translation>Checking the resources again...</translation>
    </message>
    <message>
        <source>Fehler beim erneuten Prüfen der Ressourcen, es wurde nichts gelöscht: %1</source>
        <translation>Error checking the resources again, nothing was deleted: %1</translation>
    </message>
    <message>
        <source>Übersprungen: %1 (nicht mehr vorhanden)</source>
        <translation>Skipped: %1 (no longer there)</translation>
    </message>
    <message>
        <source>Übersprungen: %1 (wird inzwischen verwendet)</source>
        <translation>Skipped: %1 (now in use)</translation>
    </message>
    <message>
        <source>Lösche %1...</source>
        <translation>Deleting %1...</translation>
    </message>
    <message>
        <source>Fehler bei %1: %2</source>
        <translation>Error with %1: %2</translation>
    </message>
    <message>
        <source>Erstelle neue Version %1...</source>
        <translation>Creating new version %1...</translation>
    </message>
    <message>
        <source>Fehler beim Erstellen der neuen Version: %1</source>
        <translation>Error creating the new version: %1</translation>
    </message>
    <message>
        <source>Version %1 erstellt</source>
        <translation>Version %1 created</translation>
    </message>
</context>
<context>
    <name>tarnwick::LoadPackagesWithArtifactsThread</name>
    <message>
        <source>Lade Packages...</source>
        <translation>Loading packages...</translation>
    </message>
</context>
</TS>
