-- Rule set "alpha", second file: duplex, falling back to long edge unless on transparency
-- (0x32), else to none.
insert into metadata values ('version', '1.8');
insert into features values (2, 'Duplex', null, 'enum', 33);
insert into atoms values (33, 2, 'None', 1);
insert into atoms values (34, 2, 'LongEdge', 1);
insert into atoms values (35, 2, 'ShortEdge', 1);
insert into fixers values (2, 34, 5, x'FFFFFFCE');
insert into fixers values (2, 33, 10, x'00000001');
