-- Sample plug-in "device": the printer's fitting as the device picture draws it (the model family
-- and its variants, the drawers, the feeders, the finisher with punch and inserter, the drawer
-- attributes), every value free, beside the driver's base package. The drawers' paper sizes are
-- still to be set once ("DrawersInitFlag" "False").
insert into metadata values ('version', '1.0');

insert into features values (2097408, 'ModelSelection', null, 'enum', 2097409); -- 0x200100
insert into atoms values (2097409, 2097408, 'Universal', 1);
insert into atoms values (2097410, 2097408, 'EX-ISTREL', 1);
insert into atoms values (2097411, 2097408, 'Mervale', 1);
insert into atoms values (2097412, 2097408, 'Lomaris', 1);
insert into atoms values (2097413, 2097408, 'Galwyn', 1);
insert into atoms values (2097414, 2097408, 'EX-KELVARN', 1);
insert into features values (2097664, 'EX-ISTRELModel', null, 'enum', 2097665); -- 0x200200
insert into atoms values (2097665, 2097664, 'STD', 1);
insert into atoms values (2097666, 2097664, 'ECO', 1);
insert into atoms values (2097667, 2097664, 'LOW', 1);
insert into features values (2097920, 'EX-ISTRELAge', null, 'enum', 2097921); -- 0x200300
insert into atoms values (2097921, 2097920, 'Cv2', 1);
insert into atoms values (2097922, 2097920, 'Cv3', 1);
insert into features values (2098176, 'MervaleModel', null, 'enum', 2098177); -- 0x200400
insert into atoms values (2098177, 2098176, 'HIGH', 1);
insert into atoms values (2098178, 2098176, 'LOW', 1);
insert into atoms values (2098179, 2098176, 'HIGH2', 1);
insert into atoms values (2098180, 2098176, 'LOW2', 1);
insert into features values (2098432, 'GalwynModel', null, 'enum', 2098433); -- 0x200500
insert into atoms values (2098433, 2098432, 'False', 1);
insert into atoms values (2098434, 2098432, 'True', 1);
insert into features values (2098688, 'Drawers', null, 'enum', 2098689); -- 0x200600
insert into atoms values (2098689, 2098688, 'Drawer1_2_3_4', 1);
insert into atoms values (2098690, 2098688, 'Drawer1', 1);
insert into atoms values (2098691, 2098688, 'Drawer1_2', 1);
insert into atoms values (2098692, 2098688, 'Drawer1_2_3', 1);
insert into atoms values (2098693, 2098688, 'Drawer1_LCF', 1);
insert into atoms values (2098694, 2098688, 'Drawer1_2_LCF', 1);
insert into features values (2098944, 'ExternalLCF', null, 'enum', 2098945); -- 0x200700
insert into atoms values (2098945, 2098944, 'None', 1);
insert into atoms values (2098946, 2098944, 'ExternalLCF', 1);
insert into features values (2099200, 'FinisherModel', null, 'enum', 2099201); -- 0x200800
insert into atoms values (2099201, 2099200, 'None', 1);
insert into atoms values (2099202, 2099200, 'Fin1', 1);
insert into features values (2099456, 'HolePunchUnit', null, 'enum', 2099457); -- 0x200900
insert into atoms values (2099457, 2099456, 'None', 1);
insert into atoms values (2099458, 2099456, 'Punch2', 1);
insert into features values (2099712, 'InserterUnit', null, 'enum', 2099713); -- 0x200A00
insert into atoms values (2099713, 2099712, 'False', 1);
insert into atoms values (2099714, 2099712, 'True', 1);
insert into features values (2099968, 'LCF_PaperSize', null, 'enum', 2099969); -- 0x200B00
insert into atoms values (2099969, 2099968, 'A4', 1);
insert into atoms values (2099970, 2099968, 'Letter', 1);
insert into atoms values (2099971, 2099968, 'A3', 1);
insert into atoms values (2099972, 2099968, 'A4R', 1);
insert into features values (2100224, 'LCF_PaperType', null, 'enum', 2100225); -- 0x200C00
insert into atoms values (2100225, 2100224, 'Plain', 1);
insert into atoms values (2100226, 2100224, 'Thick1', 1);
insert into atoms values (2100227, 2100224, 'Transparency', 1);
insert into atoms values (2100228, 2100224, 'Tab', 1);
insert into atoms values (2100229, 2100224, 'UserType1', 1);
insert into atoms values (2100230, 2100224, 'Heavy_WGT', 1);
insert into features values (2100480, 'ExternalLCF_PaperSize', null, 'enum', 2100481); -- 0x200D00
insert into atoms values (2100481, 2100480, 'A4', 1);
insert into atoms values (2100482, 2100480, 'Letter', 1);
insert into atoms values (2100483, 2100480, 'A3', 1);
insert into atoms values (2100484, 2100480, 'Universal', 1);
insert into features values (2100736, 'ExternalLCF_PaperType', null, 'enum', 2100737); -- 0x200E00
insert into atoms values (2100737, 2100736, 'Plain', 1);
insert into atoms values (2100738, 2100736, 'Thick1', 1);
insert into atoms values (2100739, 2100736, 'Transparency', 1);
insert into atoms values (2100740, 2100736, 'Tab', 1);
insert into atoms values (2100741, 2100736, 'UserType1', 1);
insert into atoms values (2100742, 2100736, 'Heavy_WGT', 1);
insert into features values (2100992, 'Drawer1_Attribute', null, 'enum', 2100993); -- 0x200F00
insert into atoms values (2100993, 2100992, 'None', 1);
insert into atoms values (2100994, 2100992, 'Reuse', 1);
insert into features values (2101248, 'Drawer2_Attribute', null, 'enum', 2101249); -- 0x201000
insert into atoms values (2101249, 2101248, 'None', 1);
insert into atoms values (2101250, 2101248, 'Reuse', 1);
insert into features values (2101504, 'Drawer3_Attribute', null, 'enum', 2101505); -- 0x201100
insert into atoms values (2101505, 2101504, 'None', 1);
insert into atoms values (2101506, 2101504, 'Reuse', 1);
insert into features values (2101760, 'Drawer4_Attribute', null, 'enum', 2101761); -- 0x201200
insert into atoms values (2101761, 2101760, 'None', 1);
insert into atoms values (2101762, 2101760, 'Reuse', 1);
insert into features values (2102016, 'LCF_Attribute', null, 'enum', 2102017); -- 0x201300
insert into atoms values (2102017, 2102016, 'None', 1);
insert into atoms values (2102018, 2102016, 'Reuse', 1);
insert into features values (2102272, 'DrawersInitFlag', null, 'enum', 2102273); -- 0x201400
insert into atoms values (2102273, 2102272, 'False', 1);
insert into atoms values (2102274, 2102272, 'True', 1);
insert into features values (2102528, 'XMLCustomisation', null, 'enum', 2102529); -- 0x201500
insert into atoms values (2102529, 2102528, 'false', 1);
insert into atoms values (2102530, 2102528, 'true', 1);

-- The large capacity feeders as paper sources of the Basic page's choice (0x6C0800, the driver's
-- "PaperSource"), so that a click on them in the picture is taken.
insert into atoms values (7079952, 7079936, 'LCF', 1); -- 0x6C0810
insert into atoms values (7079953, 7079936, 'ExternalLCF', 1); -- 0x6C0811
