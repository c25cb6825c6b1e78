-- The metadata of every rule file of the package; the plug-ins' own scripts follow it.
insert into metadata values ('version', '1.0');
