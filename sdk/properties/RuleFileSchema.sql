-- The tables of a plug-in's rule file, as the rule engine reads them (copied by loadRules).
create table metadata (key text primary key, value text);
create table features (id integer primary key, name text unique, plugin text, datatype text, initial object);
create table atoms (id integer primary key, feature integer, option text, initial int);
create table updates (feature integer, atom integer, primary key(feature, atom));
create table expressions (atom integer primary key, expr blob);
create table alias (atom integer primary key, expr blob);
create table setters (atom integer, expr blob, val object, primary key(atom, val));
create table fixers (feature integer, atom integer, priority int, expr blob, primary key(feature, priority, atom));
create table conditions (id integer primary key, feature integer, expr blob);
create table annotations (feature integer, key text, value text);
