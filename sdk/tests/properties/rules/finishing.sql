-- Plug-in "finishing": staple and n-up, with rules on the base plug-in's features.
insert into features values (5, 'Staple', null, 'enum', 81);
insert into features values (6, 'NUp', null, 'enum', 97);

insert into atoms values (81, 5, 'None', 1);      -- 0x51
insert into atoms values (82, 5, 'TopLeft', 1);   -- 0x52
insert into atoms values (83, 5, 'DualLeft', 1);  -- 0x53
insert into atoms values (97, 6, '1', 1);         -- 0x61
insert into atoms values (98, 6, '2', 1);         -- 0x62
insert into atoms values (99, 6, '4', 1);         -- 0x63

-- No staples through transparencies.
insert into updates values (3, 82);
insert into updates values (3, 83);
insert into expressions values (82, x'00000032');
insert into expressions values (83, x'00000032');
-- Dual staples on the left need long-edge binding: a second reason to disable short edge.
insert into updates values (5, 35);
insert into expressions values (35, x'00000053');

-- A broken staple selection falls back to top left unless on transparency, else to none.
insert into fixers values (5, 82, 0, x'FFFFFFCE');
insert into fixers values (5, 81, 1, x'00000001');

-- Several pages per sheet turn long-edge duplex on.
insert into updates values (6, 34);
insert into setters values (34, x'FFFFFF9F', 'LongEdge');

insert into annotations values (5, 'ui', 'finishing');
insert into annotations values (6, 'ui', 'layout');
