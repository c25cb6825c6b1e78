-- The colour mode with its twin colour details, the toner mode, copies and orientation of the
-- Basic tab. Ids 0x6C0000 and up; expressions as in the demo's rules (big-endian words: n > 1
-- "option n is selected", 1 "always").
insert into features values (7078144, 'Color', null, 'enum', 7078145);                 -- 0x6C0100
insert into atoms values (7078145, 7078144, 'Auto', 1);                                -- 0x6C0101
insert into atoms values (7078146, 7078144, 'Color', 1);                               -- 0x6C0102
insert into atoms values (7078147, 7078144, 'Black-White', 1);                         -- 0x6C0103
insert into atoms values (7078148, 7078144, 'TwinColor', 1);                           -- 0x6C0104

insert into features values (7078400, 'ExplicitColor', null, 'enum', 7078401);         -- 0x6C0200
insert into atoms values (7078401, 7078400, 'Auto', 1);                                -- 0x6C0201
insert into atoms values (7078402, 7078400, 'Color', 1);                               -- 0x6C0202
insert into atoms values (7078403, 7078400, 'Black-White', 1);                         -- 0x6C0203
insert into atoms values (7078404, 7078400, 'TwinColor', 1);                           -- 0x6C0204

insert into features values (7078656, 'ColorRenderMode', null, 'enum', 7078657);       -- 0x6C0300
insert into atoms values (7078657, 7078656, 'RedAndBlack', 1);                         -- 0x6C0301
insert into atoms values (7078658, 7078656, 'BlueAndBlack', 1);                        -- 0x6C0302
insert into atoms values (7078659, 7078656, 'GreenAndBlack', 1);                       -- 0x6C0303

insert into features values (7078912, 'TonerMode', null, 'enum', 7078913);             -- 0x6C0400
insert into atoms values (7078913, 7078912, 'Normal', 1);                              -- 0x6C0401
insert into atoms values (7078914, 7078912, 'Save', 1);                                -- 0x6C0402

insert into features values (7079168, 'NumberOfCopies', null, 'string', '1');          -- 0x6C0500
insert into atoms values (7079169, 7079168, '#value', 1);                              -- 0x6C0501

insert into features values (7079424, 'Orientation', null, 'enum', 7079425);           -- 0x6C0600
insert into atoms values (7079425, 7079424, 'Portrait', 1);                            -- 0x6C0601
insert into atoms values (7079426, 7079424, 'Landscape', 1);                           -- 0x6C0602
insert into atoms values (7079427, 7079424, 'ReversePortrait', 1);                     -- 0x6C0603
insert into atoms values (7079428, 7079424, 'ReverseLandscape', 1);                    -- 0x6C0604

insert into features values (7079680, 'MaxNumCopies', null, 'enum', 7079681);          -- 0x6C0700
insert into atoms values (7079681, 7079680, '_9999', 1);                               -- 0x6C0701
insert into atoms values (7079682, 7079680, '_999', 1);                                -- 0x6C0702

-- The paper source, whose drawers may limit sides or colour, and the zoom the page checks when it
-- is shown.
insert into features values (7079936, 'PaperSource', null, 'enum', 7079937);           -- 0x6C0800
insert into atoms values (7079937, 7079936, 'Auto', 1);                                -- 0x6C0801
insert into atoms values (7079938, 7079936, 'Drawer1', 1);                             -- 0x6C0802
insert into atoms values (7079939, 7079936, 'Drawer2', 1);                             -- 0x6C0803
insert into atoms values (7079940, 7079936, 'Bypass', 1);                              -- 0x6C0804

insert into features values (7080192, 'ManualScaling', null, 'enum', 7080193);         -- 0x6C0900
insert into atoms values (7080193, 7080192, 'None', 1);                                -- 0x6C0901
insert into atoms values (7080194, 7080192, 'ManualScaling', 1);                       -- 0x6C0902

insert into features values (7080448, 'CustomSquareScale', null, 'string', '100');     -- 0x6C0A00
insert into atoms values (7080449, 7080448, '#value', 1);                              -- 0x6C0A01

-- Toner save has no green: green and black is not offered with it, and a green and black
-- setting turns to red and black.
insert into updates values (7078912, 7078659);
insert into expressions values (7078659, x'006C0402');
insert into fixers values (7078656, 7078657, 0, x'00000001');

-- Twin colour jobs take at most 999 copies: the larger limit gives way when twin colour is
-- chosen.
insert into updates values (7078144, 7079681);
insert into expressions values (7079681, x'006C0104');
insert into fixers values (7079680, 7079682, 0, x'00000001');

-- The twin colour details dialog re-applies its render mode when it opens.
insert into annotations values (7078656, 'dependency', 'dlg_twincolourdetail');
