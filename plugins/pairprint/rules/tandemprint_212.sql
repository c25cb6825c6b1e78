-- The tandem configuration the partner dialog edits and the job carries: the partner printers
-- and their copies, the mode and its switches, whether tandem printing is on and the settings
-- file the job names; the dialog's dependencies are checked when it opens. Ids 0xD40000 and up.

insert into features values (13893888, 'CTP_Device0Name', null, 'string', 'None'); -- 0xD40100
insert into atoms values (13893889, 13893888, '#value', 1);

insert into features values (13894144, 'CTP_Device1Name', null, 'string', 'None'); -- 0xD40200
insert into atoms values (13894145, 13894144, '#value', 1);

insert into features values (13894400, 'CTPDevice0Value', null, 'string', '1'); -- 0xD40300
insert into atoms values (13894401, 13894400, '#value', 1);

insert into features values (13894656, 'CTPDevice1Value', null, 'string', '1'); -- 0xD40400
insert into atoms values (13894657, 13894656, '#value', 1);

insert into features values (13894912, 'CTPTotalValue', null, 'string', '1'); -- 0xD40500
insert into atoms values (13894913, 13894912, '#value', 1);

insert into features values (13895168, 'CTPModeOptions', null, 'enum', 13895169); -- 0xD40600
insert into atoms values (13895169, 13895168, 'Relay', 1);
insert into atoms values (13895170, 13895168, 'Split', 1);

insert into features values (13895424, 'AutoOutputDevice', null, 'enum', 13895425); -- 0xD40700
insert into atoms values (13895425, 13895424, 'False', 1);
insert into atoms values (13895426, 13895424, 'True', 1);

insert into features values (13895680, 'AlwaysUseSetting', null, 'enum', 13895681); -- 0xD40800
insert into atoms values (13895681, 13895680, 'False', 1);
insert into atoms values (13895682, 13895680, 'True', 1);

insert into features values (13895936, 'TandemPrintOn', null, 'enum', 13895937); -- 0xD40900
insert into atoms values (13895937, 13895936, 'False', 1);
insert into atoms values (13895938, 13895936, 'True', 1);

insert into features values (13896192, 'TandemConfigFile', null, 'string', ''); -- 0xD40A00
insert into atoms values (13896193, 13896192, '#value', 1);

insert into features values (13896448, 'PSCompatible', null, 'enum', 13896449); -- 0xD40B00
insert into atoms values (13896449, 13896448, 'True', 1);
insert into atoms values (13896450, 13896448, 'False', 1);

-- The dialog's features, which it replays to its widgets once the settings are loaded: values
-- the load leaves as they were (kept in the DEVMODE) show as well as changed ones.
insert into annotations values (13893888, 'dependency', 'dlg_tandemprint'); -- CTP_Device0Name
insert into annotations values (13894144, 'dependency', 'dlg_tandemprint'); -- CTP_Device1Name
insert into annotations values (13894400, 'dependency', 'dlg_tandemprint'); -- CTPDevice0Value
insert into annotations values (13894656, 'dependency', 'dlg_tandemprint'); -- CTPDevice1Value
insert into annotations values (13894912, 'dependency', 'dlg_tandemprint'); -- CTPTotalValue
insert into annotations values (13895168, 'dependency', 'dlg_tandemprint'); -- CTPModeOptions
insert into annotations values (13895424, 'dependency', 'dlg_tandemprint'); -- AutoOutputDevice
insert into annotations values (13895680, 'dependency', 'dlg_tandemprint'); -- AlwaysUseSetting
-- The enable states of the count boxes: a partner's own count is typed in a manual split, the
-- total in an automatic one.
insert into features values (13896704, 'CTP_Total_0', null, 'enum', 13896705); -- 0xD40C00
insert into atoms values (13896705, 13896704, 'None', 1);
insert into atoms values (13896706, 13896704, 'Count', 1);
insert into expressions values (13896706, x'00D4060200D4070100000000');
insert into updates values (13895168, 13896706);
insert into updates values (13895424, 13896706);

insert into features values (13896960, 'CTP_Total_1', null, 'enum', 13896961); -- 0xD40D00
insert into atoms values (13896961, 13896960, 'None', 1);
insert into atoms values (13896962, 13896960, 'Count', 1);
insert into expressions values (13896962, x'00D4060200D4070100000000');
insert into updates values (13895168, 13896962);
insert into updates values (13895424, 13896962);

insert into features values (13897216, 'CTP_Total', null, 'enum', 13897217); -- 0xD40E00
insert into atoms values (13897217, 13897216, 'None', 1);
insert into atoms values (13897218, 13897216, 'Count', 1);
insert into expressions values (13897218, x'00D4060200D4070200000000');
insert into updates values (13895168, 13897218);
insert into updates values (13895424, 13897218);
-- The job's DEVMODE keeps the tandem configuration, so a sheet opened on it shows the partners
-- again and the printed job finds whether tandem printing is on and which file holds it.
insert into annotations values (13893888, 'devmode', 'tandem'); -- CTP_Device0Name
insert into annotations values (13894144, 'devmode', 'tandem'); -- CTP_Device1Name
insert into annotations values (13894400, 'devmode', 'tandem'); -- CTPDevice0Value
insert into annotations values (13894656, 'devmode', 'tandem'); -- CTPDevice1Value
insert into annotations values (13894912, 'devmode', 'tandem'); -- CTPTotalValue
insert into annotations values (13895168, 'devmode', 'tandem'); -- CTPModeOptions
insert into annotations values (13895424, 'devmode', 'tandem'); -- AutoOutputDevice
insert into annotations values (13895680, 'devmode', 'tandem'); -- AlwaysUseSetting
insert into annotations values (13895936, 'devmode', 'tandem'); -- TandemPrintOn
insert into annotations values (13896192, 'devmode', 'tandem'); -- TandemConfigFile
