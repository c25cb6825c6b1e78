-- Rule set "alpha", its plug-in file: the feature listing the plug-ins.
insert into metadata values ('version', '1.8');
insert into features values (5, 'Plugins', null, 'enum', 81);
insert into atoms values (81, 5, 'alpha', 1);
