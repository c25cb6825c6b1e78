-- Rule set "alpha", first file: the paper size.
insert into metadata values ('version', '1.8');
insert into features values (1, 'PaperSize', null, 'enum', 17);
insert into atoms values (17, 1, 'A4', 1);
insert into atoms values (18, 1, 'Letter', 1);
