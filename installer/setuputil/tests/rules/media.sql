-- Rule set "beta": the media type; transparencies (0x32) cannot be printed on both sides.
insert into metadata values ('version', '1.8');
insert into features values (3, 'MediaType', null, 'enum', 49);
insert into atoms values (49, 3, 'Plain', 1);
insert into atoms values (50, 3, 'Transparency', 1);
insert into updates values (3, 34);
insert into updates values (3, 35);
insert into expressions values (34, x'00000032');
insert into expressions values (35, x'00000032');
