-- The metadata of the package's rule file; the plug-in's own scripts follow it.
insert into metadata values ('version', '1.0');
