-- Optional plug-in "onetouch" of the demo's device dialogs printer: its own switch, off at first.
insert into features values (520032, 'onetouch', null, 'enum', 520033);
insert into atoms values (520033, 520032, 'False', 1);
insert into atoms values (520034, 520032, 'True', 1);
