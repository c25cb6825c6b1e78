-- Optional plug-in "effect" of the demo's device dialogs printer: its own switch, off at first.
insert into features values (520016, 'effect', null, 'enum', 520017);
insert into atoms values (520017, 520016, 'False', 1);
insert into atoms values (520018, 520016, 'True', 1);
