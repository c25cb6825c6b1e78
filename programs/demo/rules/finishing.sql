-- Sample plug-in "finishing": staple, pages per sheet and collation, with rules on the paper
-- plug-in's features. Its rule file is of version 1.10: fixers keep their priorities and
-- options their initial enabled flags.
insert into metadata values ('version', '1.10');

insert into features values (4096, 'Staple', null, 'enum', 4097);   -- 0x1000
insert into features values (8192, 'NUp', null, 'enum', 8193);      -- 0x2000
insert into features values (12288, 'Collate', null, 'enum', 12289); -- 0x3000

insert into atoms values (4097, 4096, 'None', 1);       -- 0x1001
insert into atoms values (4098, 4096, 'TopLeft', 1);    -- 0x1002
insert into atoms values (4099, 4096, 'DualLeft', 1);   -- 0x1003
insert into atoms values (8193, 8192, '1', 1);          -- 0x2001
insert into atoms values (8194, 8192, '2', 1);          -- 0x2002
insert into atoms values (8195, 8192, '4', 1);          -- 0x2003
insert into atoms values (12289, 12288, 'Off', 1);      -- 0x3001
insert into atoms values (12290, 12288, 'On', 0);       -- 0x3002, off while one copy is made

-- No staples through transparencies or envelopes.
insert into updates values (512, 4098);
insert into updates values (512, 4099);
insert into expressions values (4098, x'00000203' || x'00000000' || x'00000204');
insert into expressions values (4099, x'00000203' || x'00000000' || x'00000204');
-- Two staples on the left edge need long-edge binding: a second reason against short edge.
insert into updates values (4096, 771);
insert into expressions values (771, x'00001003');

-- A staple setting that became impossible turns to top left where it can, else to none.
insert into fixers values (4096, 4098, 0, x'FFFFFDFD' || x'FFFFFDFC');
insert into fixers values (4096, 4097, 1, x'00000001');

-- Collation needs more than one copy: condition 0x3F00 is "Copies > 1".
insert into conditions values (16128, 1280, x'1500000001');
insert into updates values (1280, 12290);
insert into expressions values (12290, x'FFFFC100');
insert into fixers values (12288, 12289, 0, x'00000001');

-- Several pages per sheet turn long-edge duplex on (a setter of the duplex feature, hung on
-- an option that only the pages-per-sheet feature updates).
insert into updates values (8192, 769);
insert into setters values (769, x'FFFFDFFF', 'LongEdge');

insert into annotations values (4096, 'devmode', 'finishing');
insert into annotations values (8192, 'devmode', 'layout');
insert into annotations values (12288, 'devmode', 'finishing');
