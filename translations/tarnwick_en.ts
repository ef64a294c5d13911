<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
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
</TS>
