-- The features the option retrieval writes beside the tab's own: the retrieval's outcome, the
-- port connection, the device's capabilities and modes, the paper sources' types and attributes,
-- the user paper types, the LDAP servers,
-- more paper sizes of the drawers, and the features other tabs declare too (with their ids, so
-- that either package may be loaded alone). Ids 0x9C0000 and up.

insert into features values (10223872, 'SNMPRetrievalFailed', null, 'enum', 10223873); -- 0X9C0100
insert into atoms values (10223873, 10223872, 'False', 1); -- 0X9C0101
insert into atoms values (10223874, 10223872, 'True', 1); -- 0X9C0102

insert into features values (10224128, 'PortConnection', null, 'string', ''); -- 0X9C0200
insert into atoms values (10224129, 10224128, '#value', 1); -- 0X9C0201

insert into features values (10224384, 'HSPSupported', null, 'string', ''); -- 0X9C0300
insert into atoms values (10224385, 10224384, '#value', 1); -- 0X9C0301

insert into features values (10224640, 'RedSealModeSupport', null, 'string', ''); -- 0X9C0400
insert into atoms values (10224641, 10224640, '#value', 1); -- 0X9C0401

insert into features values (10224896, 'EnableDuplexAdjustmentSupport', null, 'string', ''); -- 0X9C0500
insert into atoms values (10224897, 10224896, '#value', 1); -- 0X9C0501

insert into features values (10225152, 'Lumeta', null, 'string', ''); -- 0X9C0600
insert into atoms values (10225153, 10225152, '#value', 1); -- 0X9C0601

insert into features values (10225408, 'CoinController', null, 'string', ''); -- 0X9C0700
insert into atoms values (10225409, 10225408, '#value', 1); -- 0X9C0701

insert into features values (10227712, 'BlackFree', null, 'enum', 10227713); -- 0X9C1000
insert into atoms values (10227713, 10227712, 'Disabled', 1); -- 0X9C1001
insert into atoms values (10227714, 10227712, 'Enabled', 1); -- 0X9C1002

insert into features values (10227968, 'DefaultDuplexMode', null, 'enum', 10227969); -- 0X9C1100
insert into atoms values (10227969, 10227968, 'NotSet', 1); -- 0X9C1101
insert into atoms values (10227970, 10227968, 'Simplex', 1); -- 0X9C1102
insert into atoms values (10227971, 10227968, 'Duplex', 1); -- 0X9C1103

-- Declared by the Basic tab as well, with its id and initial value.
insert into features values (7209216, 'Drawer1_PaperType', null, 'string', 'Plain'); -- 0x6E0100
insert into atoms values (7209217, 7209216, '#value', 1); -- 0x6E0101

insert into features values (10228480, 'Drawer1_Attribute', null, 'string', ''); -- 0X9C1300
insert into atoms values (10228481, 10228480, '#value', 1); -- 0X9C1301

-- Declared by the Basic tab as well, with its id and initial value.
insert into features values (7209472, 'Drawer2_PaperType', null, 'string', 'Plain'); -- 0x6E0200
insert into atoms values (7209473, 7209472, '#value', 1); -- 0x6E0201

insert into features values (10228992, 'Drawer2_Attribute', null, 'string', ''); -- 0X9C1500
insert into atoms values (10228993, 10228992, '#value', 1); -- 0X9C1501

-- Declared by the Basic tab as well, with its id and initial value.
insert into features values (7209728, 'Drawer3_PaperType', null, 'string', 'Plain'); -- 0x6E0300
insert into atoms values (7209729, 7209728, '#value', 1); -- 0x6E0301

insert into features values (10229504, 'Drawer3_Attribute', null, 'string', ''); -- 0X9C1700
insert into atoms values (10229505, 10229504, '#value', 1); -- 0X9C1701

-- Declared by the Basic tab as well, with its id and initial value.
insert into features values (7209984, 'Drawer4_PaperType', null, 'string', 'Plain'); -- 0x6E0400
insert into atoms values (7209985, 7209984, '#value', 1); -- 0x6E0401

insert into features values (10230016, 'Drawer4_Attribute', null, 'string', ''); -- 0X9C1900
insert into atoms values (10230017, 10230016, '#value', 1); -- 0X9C1901

insert into features values (10230272, 'LCF_PaperType', null, 'string', ''); -- 0X9C1A00
insert into atoms values (10230273, 10230272, '#value', 1); -- 0X9C1A01

insert into features values (10230528, 'LCF_Attribute', null, 'string', ''); -- 0X9C1B00
insert into atoms values (10230529, 10230528, '#value', 1); -- 0X9C1B01

insert into features values (10230784, 'ExternalLCF_PaperType', null, 'string', ''); -- 0X9C1C00
insert into atoms values (10230785, 10230784, '#value', 1); -- 0X9C1C01

insert into features values (10231040, 'ExternalLCF_Attribute', null, 'string', ''); -- 0X9C1D00
insert into atoms values (10231041, 10231040, '#value', 1); -- 0X9C1D01

insert into features values (10231296, 'Bypass_PaperType', null, 'string', ''); -- 0X9C1E00
insert into atoms values (10231297, 10231296, '#value', 1); -- 0X9C1E01

insert into features values (10231552, 'Bypass_Attribute', null, 'string', ''); -- 0X9C1F00
insert into atoms values (10231553, 10231552, '#value', 1); -- 0X9C1F01

insert into features values (10231808, 'UserType1', null, 'string', ''); -- 0X9C2000
insert into atoms values (10231809, 10231808, '#value', 1); -- 0X9C2001

insert into features values (10232064, 'UserType1_BasePaperType', null, 'string', ''); -- 0X9C2100
insert into atoms values (10232065, 10232064, '#value', 1); -- 0X9C2101

insert into features values (10232320, 'UserType2', null, 'string', ''); -- 0X9C2200
insert into atoms values (10232321, 10232320, '#value', 1); -- 0X9C2201

insert into features values (10232576, 'UserType2_BasePaperType', null, 'string', ''); -- 0X9C2300
insert into atoms values (10232577, 10232576, '#value', 1); -- 0X9C2301

insert into features values (10232832, 'UserType3', null, 'string', ''); -- 0X9C2400
insert into atoms values (10232833, 10232832, '#value', 1); -- 0X9C2401

insert into features values (10233088, 'UserType3_BasePaperType', null, 'string', ''); -- 0X9C2500
insert into atoms values (10233089, 10233088, '#value', 1); -- 0X9C2501

insert into features values (10233344, 'UserType4', null, 'string', ''); -- 0X9C2600
insert into atoms values (10233345, 10233344, '#value', 1); -- 0X9C2601

insert into features values (10233600, 'UserType4_BasePaperType', null, 'string', ''); -- 0X9C2700
insert into atoms values (10233601, 10233600, '#value', 1); -- 0X9C2701

insert into features values (10233856, 'UserType5', null, 'string', ''); -- 0X9C2800
insert into atoms values (10233857, 10233856, '#value', 1); -- 0X9C2801

insert into features values (10234112, 'UserType5_BasePaperType', null, 'string', ''); -- 0X9C2900
insert into atoms values (10234113, 10234112, '#value', 1); -- 0X9C2901

insert into features values (10234368, 'UserType6', null, 'string', ''); -- 0X9C2A00
insert into atoms values (10234369, 10234368, '#value', 1); -- 0X9C2A01

insert into features values (10234624, 'UserType6_BasePaperType', null, 'string', ''); -- 0X9C2B00
insert into atoms values (10234625, 10234624, '#value', 1); -- 0X9C2B01

insert into features values (10234880, 'UserType7', null, 'string', ''); -- 0X9C2C00
insert into atoms values (10234881, 10234880, '#value', 1); -- 0X9C2C01

insert into features values (10235136, 'UserType7_BasePaperType', null, 'string', ''); -- 0X9C2D00
insert into atoms values (10235137, 10235136, '#value', 1); -- 0X9C2D01

insert into features values (10235392, 'UserType8', null, 'string', ''); -- 0X9C2E00
insert into atoms values (10235393, 10235392, '#value', 1); -- 0X9C2E01

insert into features values (10235648, 'UserType8_BasePaperType', null, 'string', ''); -- 0X9C2F00
insert into atoms values (10235649, 10235648, '#value', 1); -- 0X9C2F01

insert into features values (10235904, 'UserType9', null, 'string', ''); -- 0X9C3000
insert into atoms values (10235905, 10235904, '#value', 1); -- 0X9C3001

insert into features values (10236160, 'UserType9_BasePaperType', null, 'string', ''); -- 0X9C3100
insert into atoms values (10236161, 10236160, '#value', 1); -- 0X9C3101

insert into features values (10236416, 'UserType10', null, 'string', ''); -- 0X9C3200
insert into atoms values (10236417, 10236416, '#value', 1); -- 0X9C3201

insert into features values (10236672, 'UserType10_BasePaperType', null, 'string', ''); -- 0X9C3300
insert into atoms values (10236673, 10236672, '#value', 1); -- 0X9C3301

-- The kinds of account a device checks users against.
insert into atoms values (10280960, 10035968, 'Off', 1); -- 0X9CE000
insert into atoms values (10280961, 10035968, 'LDAP', 1); -- 0X9CE001
insert into atoms values (10280962, 10035968, 'WindowsDomain', 1); -- 0X9CE002
insert into atoms values (10280963, 10035968, 'MFPLocal', 1); -- 0X9CE003

-- Sizes a device reports beyond the first-use ones. The rotated and tab sizes of the four drawers
-- keep the ids the Basic tab's rules give them, so that both files declare one option.
insert into atoms values (10285056, 10031360, 'Legal', 1); -- 0X9CF000 Drawer1_PaperSize
insert into atoms values (10031379, 10031360, 'A4Tab', 1); -- 0X991113 Drawer1_PaperSize
insert into atoms values (10031380, 10031360, 'LetterTab', 1); -- 0X991114 Drawer1_PaperSize
insert into atoms values (10285059, 10031360, 'A5', 1); -- 0X9CF003 Drawer1_PaperSize
insert into atoms values (10285060, 10031360, 'B5', 1); -- 0X9CF004 Drawer1_PaperSize
insert into atoms values (10031376, 10031360, 'A4R', 1); -- 0X991110 Drawer1_PaperSize
insert into atoms values (10031377, 10031360, 'LetterR', 1); -- 0X991111 Drawer1_PaperSize
insert into atoms values (10285063, 10031616, 'Legal', 1); -- 0X9CF007 Drawer2_PaperSize
insert into atoms values (10031635, 10031616, 'A4Tab', 1); -- 0X991213 Drawer2_PaperSize
insert into atoms values (10031636, 10031616, 'LetterTab', 1); -- 0X991214 Drawer2_PaperSize
insert into atoms values (10285066, 10031616, 'A5', 1); -- 0X9CF00A Drawer2_PaperSize
insert into atoms values (10285067, 10031616, 'B5', 1); -- 0X9CF00B Drawer2_PaperSize
insert into atoms values (10031632, 10031616, 'A4R', 1); -- 0X991210 Drawer2_PaperSize
insert into atoms values (10031633, 10031616, 'LetterR', 1); -- 0X991211 Drawer2_PaperSize
insert into atoms values (10285070, 10031872, 'Legal', 1); -- 0X9CF00E Drawer3_PaperSize
insert into atoms values (10031891, 10031872, 'A4Tab', 1); -- 0X991313 Drawer3_PaperSize
insert into atoms values (10031892, 10031872, 'LetterTab', 1); -- 0X991314 Drawer3_PaperSize
insert into atoms values (10285073, 10031872, 'A5', 1); -- 0X9CF011 Drawer3_PaperSize
insert into atoms values (10285074, 10031872, 'B5', 1); -- 0X9CF012 Drawer3_PaperSize
insert into atoms values (10031888, 10031872, 'A4R', 1); -- 0X991310 Drawer3_PaperSize
insert into atoms values (10031889, 10031872, 'LetterR', 1); -- 0X991311 Drawer3_PaperSize
insert into atoms values (10285077, 10032128, 'Legal', 1); -- 0X9CF015 Drawer4_PaperSize
insert into atoms values (10032147, 10032128, 'A4Tab', 1); -- 0X991413 Drawer4_PaperSize
insert into atoms values (10032148, 10032128, 'LetterTab', 1); -- 0X991414 Drawer4_PaperSize
insert into atoms values (10285080, 10032128, 'A5', 1); -- 0X9CF018 Drawer4_PaperSize
insert into atoms values (10285081, 10032128, 'B5', 1); -- 0X9CF019 Drawer4_PaperSize
insert into atoms values (10032144, 10032128, 'A4R', 1); -- 0X991410 Drawer4_PaperSize
insert into atoms values (10032145, 10032128, 'LetterR', 1); -- 0X991411 Drawer4_PaperSize
insert into atoms values (10285084, 10032384, 'Legal', 1); -- 0X9CF01C LCF_PaperSize
insert into atoms values (10285085, 10032384, 'A4Tab', 1); -- 0X9CF01D LCF_PaperSize
insert into atoms values (10285086, 10032384, 'LetterTab', 1); -- 0X9CF01E LCF_PaperSize
insert into atoms values (10285087, 10032384, 'A5', 1); -- 0X9CF01F LCF_PaperSize
insert into atoms values (10285088, 10032384, 'B5', 1); -- 0X9CF020 LCF_PaperSize
insert into atoms values (10285089, 10032384, 'A4R', 1); -- 0X9CF021 LCF_PaperSize
insert into atoms values (10285090, 10032384, 'LetterR', 1); -- 0X9CF022 LCF_PaperSize
insert into atoms values (10285091, 10032640, 'Legal', 1); -- 0X9CF023 ExternalLCF_PaperSize
insert into atoms values (10285092, 10032640, 'A4Tab', 1); -- 0X9CF024 ExternalLCF_PaperSize
insert into atoms values (10285093, 10032640, 'LetterTab', 1); -- 0X9CF025 ExternalLCF_PaperSize
insert into atoms values (10285094, 10032640, 'A5', 1); -- 0X9CF026 ExternalLCF_PaperSize
insert into atoms values (10285095, 10032640, 'B5', 1); -- 0X9CF027 ExternalLCF_PaperSize
insert into atoms values (10285096, 10032640, 'A4R', 1); -- 0X9CF028 ExternalLCF_PaperSize
insert into atoms values (10285097, 10032640, 'LetterR', 1); -- 0X9CF029 ExternalLCF_PaperSize

-- Declared by the Others and Basic tabs as well.
insert into features values (7540736, 'LDAPServerNames', null, 'string', ''); -- 0x731000
insert into atoms values (7540737, 7540736, '#value', 1); -- 0x731001
insert into features values (7540992, 'EnforceLDAPServer', null, 'enum', 7540993); -- 0x731100
insert into atoms values (7540993, 7540992, 'False', 1); -- 0x731101
insert into atoms values (7540994, 7540992, 'True', 1); -- 0x731102
insert into features values (9961728, 'SNMPVersion', null, 'enum', 9961729); -- 0x980100
insert into atoms values (9961729, 9961728, 'rbV1V2', 1); -- 0x980101
insert into atoms values (9961730, 9961728, 'rbV3', 1); -- 0x980102
insert into features values (9962240, 'SNMPCommunityName', null, 'string', ''); -- 0x980300
insert into atoms values (9962241, 9962240, '#value', 1); -- 0x980301
insert into features values (9962496, 'SNMPUserIDFile', null, 'string', ''); -- 0x980400
insert into atoms values (9962497, 9962496, '#value', 1); -- 0x980401
insert into features values (9962752, 'SNMPUserName', null, 'string', ''); -- 0x980500
insert into atoms values (9962753, 9962752, '#value', 1); -- 0x980501
insert into features values (9963008, 'SNMPAuthPassword', null, 'string', ''); -- 0x980600
insert into atoms values (9963009, 9963008, '#value', 1); -- 0x980601
insert into features values (9963264, 'SNMPPrivPassword', null, 'string', ''); -- 0x980700
insert into atoms values (9963265, 9963264, '#value', 1); -- 0x980701
insert into features values (9963520, 'AuthProtocol', null, 'enum', 9963521); -- 0x980800
insert into atoms values (9963521, 9963520, 'MD5', 1); -- 0x980801
insert into atoms values (9963522, 9963520, 'SHA', 1); -- 0x980802
insert into features values (9963776, 'PrivacyProtocol', null, 'enum', 9963777); -- 0x980900
insert into atoms values (9963777, 9963776, 'None', 1); -- 0x980901
insert into atoms values (9963778, 9963776, 'CBC-DES', 1); -- 0x980902
insert into atoms values (9963779, 9963776, 'CFB-AES-128', 1); -- 0x980903
insert into features values (10422272, 'EncryptionEnabled', null, 'enum', 10422273); -- 0x9F0800
insert into atoms values (10422273, 10422272, 'False', 1); -- 0x9F0801
insert into atoms values (10422274, 10422272, 'True', 1); -- 0x9F0802
insert into features values (10423296, 'StowageSupported', null, 'enum', 10423297); -- 0x9F0C00
insert into atoms values (10423297, 10423296, 'False', 1); -- 0x9F0C01
insert into atoms values (10423298, 10423296, 'True', 1); -- 0x9F0C02
insert into features values (10486272, 'EnableAnywhereJobSupport', null, 'enum', 10486273); -- 0xA00200
insert into atoms values (10486273, 10486272, 'False', 1); -- 0xA00201
insert into atoms values (10486274, 10486272, 'True', 1); -- 0xA00202
