-- Plug-in "base": paper size, duplex, media type and copies.
-- Expressions are big-endian 32-bit words: n > 1 "id n selected", -n "not selected", 0 ends a term.
insert into features values (1, 'PaperSize', null, 'enum', 17);
insert into features values (2, 'Duplex', null, 'enum', 33);
insert into features values (3, 'MediaType', null, 'enum', 49);
insert into features values (4, 'Copies', null, 'int', 1);

insert into atoms values (17, 1, 'A4', 1);        -- 0x11
insert into atoms values (18, 1, 'Letter', 1);    -- 0x12
insert into atoms values (19, 1, 'A5', 1);        -- 0x13
insert into atoms values (33, 2, 'None', 1);      -- 0x21
insert into atoms values (34, 2, 'LongEdge', 1);  -- 0x22
insert into atoms values (35, 2, 'ShortEdge', 1); -- 0x23
insert into atoms values (49, 3, 'Plain', 1);     -- 0x31
insert into atoms values (50, 3, 'Transparency', 1); -- 0x32
insert into atoms values (51, 3, 'Glossy', 0);    -- 0x33, starts disabled
insert into atoms values (65, 4, '#value', 1);    -- 0x41

-- Transparencies cannot be printed on both sides.
insert into updates values (3, 34);
insert into updates values (3, 35);
insert into expressions values (34, x'00000032');
insert into expressions values (35, x'00000032');

-- A broken duplex selection falls back to long edge unless on transparency, else to none.
insert into fixers values (2, 34, 5, x'FFFFFFCE');
insert into fixers values (2, 33, 10, x'00000001');

-- A5 follows nothing (the constant false): kept to show which file versions copy aliases.
insert into alias values (19, x'FFFFFFFF');

insert into annotations values (2, 'devmode', 'duplex');
insert into annotations values (1, 'ui', 'paper');
insert into annotations values (3, 'ui', 'media');
