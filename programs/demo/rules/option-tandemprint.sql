-- Optional plug-in "tandemprint" of the demo's device dialogs printer: its own switch, off at first.
insert into features values (520000, 'tandemprint', null, 'enum', 520001);
insert into atoms values (520001, 520000, 'False', 1);
insert into atoms values (520002, 520000, 'True', 1);
