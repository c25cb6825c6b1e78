-- Restore defaults of the common left box: the features each tab's restore button puts back
-- ("restore" "any" on every tab, else the tab's prefix), the watermark a restore keeps in the
-- "PDC" mode ("lock"), and the device and region settings the restore corrects the duplex and
-- the paper by. Ids 0xA10000 and up; "DefaultDuplexMode", "MFPRegion" and "ShipmentCulture" keep
-- the ids and options the device settings give them, so that either package declares the same
-- feature.
insert into features values (10227968, 'DefaultDuplexMode', null, 'enum', 10227969); -- 0x9C1100
insert into atoms values (10227969, 10227968, 'NotSet', 1); -- 0x9C1101
insert into atoms values (10227970, 10227968, 'Simplex', 1); -- 0x9C1102
insert into atoms values (10227971, 10227968, 'Duplex', 1); -- 0x9C1103

insert into features values (10551808, 'InserterUnitPaperSize', null, 'enum', 10551809); -- 0xA10200
insert into atoms values (10551809, 10551808, 'A4', 1); -- 0xA10201
insert into atoms values (10551810, 10551808, 'A3', 1); -- 0xA10202
insert into atoms values (10551811, 10551808, 'A5', 1); -- 0xA10203
insert into atoms values (10551812, 10551808, 'B5', 1); -- 0xA10204
insert into atoms values (10551813, 10551808, 'Letter', 1); -- 0xA10205
insert into atoms values (10551814, 10551808, 'Legal', 1); -- 0xA10206

insert into features values (10552064, 'WatermarkSel', null, 'string', ''); -- 0xA10300
insert into atoms values (10552065, 10552064, '#value', 1); -- 0xA10301

insert into features values (10031104, 'MFPRegion', null, 'enum', 10031105); -- 0x991000
insert into atoms values (10031105, 10031104, 'europe', 1); -- 0x991001
insert into atoms values (10031106, 10031104, 'usa', 1); -- 0x991002
insert into atoms values (10031107, 10031104, 'japan', 1); -- 0x991003
insert into atoms values (10031108, 10031104, 'invalid', 1); -- 0x991004

insert into features values (10033152, 'ShipmentCulture', null, 'enum', 10033153); -- 0x991800
insert into atoms values (10033153, 10033152, 'International', 1); -- 0x991801
insert into atoms values (10033154, 10033152, 'Japan', 1); -- 0x991802
insert into atoms values (10033155, 10033152, 'USA', 1); -- 0x991803

-- Every tab: the 2-sided printing (read by the Basic tab's zoom, chosen on the Finishing tab) and
-- the watermark.
insert into annotations values (7147008, 'restore', 'any'); -- _2SidePrinting
insert into annotations values (10552064, 'restore', 'any'); -- WatermarkSel
insert into annotations values (10552064, 'lock', ''); -- WatermarkSel

-- The Basic tab's paper, colour, copies, orientation and zoom ("PaperType" is declared with the
-- document-filing settings, others_159.sql).
insert into annotations values (7143680, 'restore', 'basic'); -- OriginalPaperSize
insert into annotations values (7143936, 'restore', 'basic'); -- PrintPaperSize
insert into annotations values (10551808, 'restore', 'basic'); -- InserterUnitPaperSize
insert into annotations values (10423808, 'restore', 'basic'); -- PaperType
insert into annotations values (7078144, 'restore', 'basic'); -- Color
insert into annotations values (7078912, 'restore', 'basic'); -- TonerMode
insert into annotations values (7079168, 'restore', 'basic'); -- NumberOfCopies
insert into annotations values (7079424, 'restore', 'basic'); -- Orientation
insert into annotations values (7079936, 'restore', 'basic'); -- PaperSource
insert into annotations values (7080192, 'restore', 'basic'); -- ManualScaling
insert into annotations values (7080448, 'restore', 'basic'); -- CustomSquareScale
