-- The document-filing and multiple print dialogs: the job type of a multiple job, the filing box
-- and its password form, the restrictions, the settings that decide whether filing is possible
-- at print time, and the copy handling the multiple dialog adjusts. Ids 0x9F0000 and up.
insert into features values (10420480, 'MultiPrintJobType', null, 'enum', 10420481); -- 0x9F0100
insert into atoms values (10420481, 10420480, 'SchedulePrint', 1); -- 0x9F0101
insert into atoms values (10420482, 10420480, 'PrivatePrint', 1); -- 0x9F0102
insert into atoms values (10420483, 10420480, 'HoldPrint', 1); -- 0x9F0103
insert into atoms values (10420484, 10420480, 'ProofPrint', 1); -- 0x9F0104
insert into atoms values (10420485, 10420480, 'ProofPrivatePrint', 1); -- 0x9F0105
insert into atoms values (10420486, 10420480, 'ProofHoldPrint', 1); -- 0x9F0106
insert into features values (10420736, 'MultiPrintJobStowage', null, 'enum', 10420737); -- 0x9F0200
insert into atoms values (10420737, 10420736, 'False', 1); -- 0x9F0201
insert into atoms values (10420738, 10420736, 'True', 1); -- 0x9F0202
insert into features values (10420992, 'stowageBoxNumber', null, 'string', ''); -- 0x9F0300
insert into atoms values (10420993, 10420992, '#value', 1); -- 0x9F0301
insert into features values (10421248, 'stowageBoxName', null, 'string', ''); -- 0x9F0400
insert into atoms values (10421249, 10421248, '#value', 1); -- 0x9F0401
insert into features values (10421504, 'stowageBoxFolder', null, 'string', ''); -- 0x9F0500
insert into atoms values (10421505, 10421504, '#value', 1); -- 0x9F0501
insert into features values (10421760, 'stowageBoxPassword', null, 'string', ''); -- 0x9F0600
insert into atoms values (10421761, 10421760, '#value', 1); -- 0x9F0601
insert into features values (10422016, 'stowageBoxPrint', null, 'enum', 10422017); -- 0x9F0700
insert into atoms values (10422017, 10422016, 'False', 1); -- 0x9F0701
insert into atoms values (10422018, 10422016, 'True', 1); -- 0x9F0702
insert into features values (10422272, 'EncryptionEnabled', null, 'enum', 10422273); -- 0x9F0800
insert into atoms values (10422273, 10422272, 'False', 1); -- 0x9F0801
insert into atoms values (10422274, 10422272, 'True', 1); -- 0x9F0802
insert into features values (10422528, 'JobSNMPCommunication', null, 'enum', 10422529); -- 0x9F0900
insert into atoms values (10422529, 10422528, 'SNMPCommunication', 1); -- 0x9F0901
insert into atoms values (10422530, 10422528, 'None', 1); -- 0x9F0902
-- The two print restrictions keep the ids the device settings give them: either package declares
-- the same feature.
insert into features values (10035456, 'PrivatePrintRestriction', null, 'enum', 10035457); -- 0x992100
insert into atoms values (10035457, 10035456, 'False', 1); -- 0x992101
insert into atoms values (10035458, 10035456, 'True', 1); -- 0x992102
insert into features values (10035712, 'HoldPrintRestriction', null, 'enum', 10035713); -- 0x992200
insert into atoms values (10035713, 10035712, 'False', 1); -- 0x992201
insert into atoms values (10035714, 10035712, 'True', 1); -- 0x992202
insert into features values (10423296, 'StowageSupported', null, 'enum', 10423297); -- 0x9F0C00
insert into atoms values (10423297, 10423296, 'False', 1); -- 0x9F0C01
insert into atoms values (10423298, 10423296, 'True', 1); -- 0x9F0C02
-- "Color", "PrintPaperSize" and "NumberOfCopies" are the Basic tab's (basic_108.sql, basic_109.sql).
insert into features values (10423808, 'PaperType', null, 'enum', 10423809); -- 0x9F0E00
insert into atoms values (10423809, 10423808, 'Plain', 1); -- 0x9F0E01
insert into atoms values (10423810, 10423808, 'Thick1', 1); -- 0x9F0E02
insert into atoms values (10423811, 10423808, 'Transparency', 1); -- 0x9F0E03
insert into atoms values (10423812, 10423808, 'Tab', 1); -- 0x9F0E04
insert into atoms values (10423813, 10423808, 'Envelope', 1); -- 0x9F0E05
insert into features values (10424320, 'PaperSize', null, 'string', ''); -- 0x9F1000
insert into atoms values (10424321, 10424320, '#value', 1); -- 0x9F1001
insert into features values (10424576, 'ModelNumber', null, 'string', ''); -- 0x9F1100
insert into atoms values (10424577, 10424576, '#value', 1); -- 0x9F1101
insert into features values (10424832, 'Resolution', null, 'enum', 10424833); -- 0x9F1200
insert into atoms values (10424833, 10424832, '_600dpi', 1); -- 0x9F1201
insert into atoms values (10424834, 10424832, '_1200dpi', 1); -- 0x9F1202
insert into features values (10425344, 'Finisher', null, 'enum', 10425345); -- 0x9F1400
insert into atoms values (10425345, 10425344, 'None', 1); -- 0x9F1401
insert into atoms values (10425346, 10425344, 'Staple', 1); -- 0x9F1402
insert into atoms values (10425347, 10425344, 'Saddle', 1); -- 0x9F1403
insert into features values (10425600, 'CopyHandling', null, 'enum', 10425601); -- 0x9F1500
insert into atoms values (10425601, 10425600, 'Sort', 1); -- 0x9F1501
insert into atoms values (10425602, 10425600, 'Group', 1); -- 0x9F1502
insert into atoms values (10425603, 10425600, 'Rotate', 1); -- 0x9F1503
