-- Sample plug-in "paper": paper size, media type, duplex, colour mode and copies, and the
-- settings of the driver's paper road that no tab shows: the document's paper (the public
-- DEVMODE's paper, which the tab's paper size sets), the paper printed on ("Original": the
-- document's paper itself) and the spooler forms of a custom paper.
-- Ids are written in hexadecimal in the comments; an expression is a list of big-endian
-- 32-bit words: n > 1 "option n is selected", -n "option n is not selected", 0 "or".
insert into metadata values ('version', '1.8');

insert into features values (256, 'PaperSize', null, 'enum', 257);   -- 0x100
insert into features values (512, 'MediaType', null, 'enum', 513);   -- 0x200
insert into features values (768, 'Duplex', null, 'enum', 769);      -- 0x300
insert into features values (1024, 'ColourMode', null, 'enum', 1025); -- 0x400
insert into features values (1280, 'Copies', null, 'int', 1);        -- 0x500
insert into features values (1536, 'PrintPaperSize', null, 'enum', 1537);    -- 0x600
insert into features values (1792, 'CustomPrintPaperSize', null, 'string', ''); -- 0x700
insert into features values (2048, 'OriginalPaperSize', null, 'enum', 2049); -- 0x800
insert into features values (2304, 'CustomOriginalPaperSize', null, 'string', ''); -- 0x900

insert into atoms values (257, 256, 'A4', 1);            -- 0x101
insert into atoms values (258, 256, 'Letter', 1);        -- 0x102
insert into atoms values (259, 256, 'A5', 1);            -- 0x103
insert into atoms values (260, 256, 'Legal', 1);         -- 0x104
insert into atoms values (513, 512, 'Plain', 1);         -- 0x201
insert into atoms values (514, 512, 'Heavy', 1);         -- 0x202
insert into atoms values (515, 512, 'Transparency', 1);  -- 0x203
insert into atoms values (516, 512, 'Envelope', 1);      -- 0x204
insert into atoms values (769, 768, 'None', 1);          -- 0x301
insert into atoms values (770, 768, 'LongEdge', 1);      -- 0x302
insert into atoms values (771, 768, 'ShortEdge', 1);     -- 0x303
insert into atoms values (1025, 1024, 'Colour', 1);      -- 0x401
insert into atoms values (1026, 1024, 'Mono', 1);        -- 0x402
insert into atoms values (1281, 1280, '#value', 1);      -- 0x501
insert into atoms values (1537, 1536, 'Original', 1);    -- 0x601
insert into atoms values (1538, 1536, 'A4', 1);          -- 0x602
insert into atoms values (1539, 1536, 'Letter', 1);      -- 0x603
insert into atoms values (1540, 1536, 'A5', 1);          -- 0x604
insert into atoms values (1541, 1536, 'Legal', 1);       -- 0x605
insert into atoms values (1542, 1536, 'Custom', 1);      -- 0x606
insert into atoms values (1793, 1792, '#value', 1);      -- 0x701
insert into atoms values (2049, 2048, 'A4', 1);          -- 0x801
insert into atoms values (2050, 2048, 'Letter', 1);      -- 0x802
insert into atoms values (2051, 2048, 'A5', 1);          -- 0x803
insert into atoms values (2052, 2048, 'Legal', 1);       -- 0x804
insert into atoms values (2053, 2048, 'Custom', 1);      -- 0x805
insert into atoms values (2305, 2304, '#value', 1);      -- 0x901

-- The paper chosen is the document's paper: a setter of the original paper size, hung on one of
-- its options that only the paper size updates, takes each paper size along.
insert into updates values (256, 2049);
insert into setters values (2049, x'00000101', 'A4');
insert into setters values (2049, x'00000102', 'Letter');
insert into setters values (2049, x'00000103', 'A5');
insert into setters values (2049, x'00000104', 'Legal');

-- Transparencies and envelopes are printed on one side only.
insert into updates values (512, 770);
insert into updates values (512, 771);
insert into expressions values (770, x'00000203' || x'00000000' || x'00000204');
insert into expressions values (771, x'00000203' || x'00000000' || x'00000204');

-- A duplex setting that became impossible turns to long edge where it can, else to none.
insert into fixers values (768, 770, 0, x'FFFFFDFD' || x'FFFFFDFC');
insert into fixers values (768, 769, 1, x'00000001');

insert into annotations values (256, 'devmode', 'paper');
insert into annotations values (512, 'devmode', 'paper');
insert into annotations values (768, 'devmode', 'layout');
insert into annotations values (1024, 'devmode', 'colour');
insert into annotations values (1280, 'devmode', 'copies');
insert into annotations values (1536, 'devmode', 'paper');
insert into annotations values (1792, 'devmode', 'paper');
insert into annotations values (2048, 'devmode', 'paper');
insert into annotations values (2304, 'devmode', 'paper');
