<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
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
</TS>
