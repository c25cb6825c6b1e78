-- The Others tab: the job options and their check boxes, letterhead, duplex adjustment, job
-- retention, the LDAP server, the tab the sheet opens on, the nickname with the department and
-- project codes and their encoded forms, ID print and the SNMP communication the page follows.
-- Ids 0x730000 and up; expressions as in the Basic tab's rules (an option is off while its
-- expression holds).

insert into features values (7536896, 'DefMenuSettings', null, 'string', 'cmb_DefMenSet_tab_basic'); -- 0x730100
insert into atoms values (7536897, 7536896, '#value', 1); -- 0x730101

insert into features values (7537152, 'TonerSave', null, 'enum', 7537153); -- 0x730200
insert into atoms values (7537153, 7537152, 'False', 1); -- 0x730201
insert into atoms values (7537154, 7537152, 'True', 1); -- 0x730202

insert into features values (7537408, 'NoPrintBlankPages', null, 'enum', 7537409); -- 0x730300
insert into atoms values (7537409, 7537408, 'False', 1); -- 0x730301
insert into atoms values (7537410, 7537408, 'True', 1); -- 0x730302

insert into features values (7537664, 'IncludeUserdata', null, 'enum', 7537665); -- 0x730400
insert into atoms values (7537665, 7537664, 'False', 1); -- 0x730401
insert into atoms values (7537666, 7537664, 'True', 1); -- 0x730402

insert into features values (7537920, 'LetterHeadPrintMode', null, 'enum', 7537921); -- 0x730500
insert into atoms values (7537921, 7537920, 'LetterHeadOff', 1); -- 0x730501
insert into atoms values (7537922, 7537920, 'LetterHeadOn', 1); -- 0x730502
insert into atoms values (7537923, 7537920, 'LetterHeadEnhance', 1); -- 0x730503

insert into features values (7538176, 'EnhanceLetterhead', null, 'enum', 7538177); -- 0x730600
insert into atoms values (7538177, 7538176, 'False', 1); -- 0x730601
insert into atoms values (7538178, 7538176, 'True', 1); -- 0x730602

insert into features values (7538432, 'EnhanceLetterheadEnabled', null, 'enum', 7538433); -- 0x730700
insert into atoms values (7538433, 7538432, 'False', 1); -- 0x730701
insert into atoms values (7538434, 7538432, 'True', 1); -- 0x730702

insert into features values (7538688, 'NickName', null, 'string', '????'); -- 0x730800
insert into atoms values (7538689, 7538688, '#value', 1); -- 0x730801

insert into features values (7538944, 'PastrelID', null, 'string', ''); -- 0x730900
insert into atoms values (7538945, 7538944, '#value', 1); -- 0x730901

insert into features values (7539200, 'DepartmentCode', null, 'string', '-1'); -- 0x730A00
insert into atoms values (7539201, 7539200, '#value', 1); -- 0x730A01

insert into features values (7539456, 'DepartmentCodeEx', null, 'string', ''); -- 0x730B00
insert into atoms values (7539457, 7539456, '#value', 1); -- 0x730B01

insert into features values (7539712, 'ProjectCode', null, 'string', '-1'); -- 0x730C00
insert into atoms values (7539713, 7539712, '#value', 1); -- 0x730C01

insert into features values (7539968, 'ProjectCodeEx', null, 'string', ''); -- 0x730D00
insert into atoms values (7539969, 7539968, '#value', 1); -- 0x730D01

insert into features values (7540224, 'chk_deptmask', null, 'enum', 7540225); -- 0x730E00
insert into atoms values (7540225, 7540224, 'True', 1); -- 0x730E01
insert into atoms values (7540226, 7540224, 'False', 1); -- 0x730E02

insert into features values (7540480, 'LDAP', null, 'string', ''); -- 0x730F00
insert into atoms values (7540481, 7540480, '#value', 1); -- 0x730F01

insert into features values (7540736, 'LDAPServerNames', null, 'string', ''); -- 0x731000
insert into atoms values (7540737, 7540736, '#value', 1); -- 0x731001

insert into features values (7540992, 'EnforceLDAPServer', null, 'enum', 7540993); -- 0x731100
insert into atoms values (7540993, 7540992, 'False', 1); -- 0x731101
insert into atoms values (7540994, 7540992, 'True', 1); -- 0x731102

insert into features values (7541248, 'ExplicitJobSNMPCommunication', null, 'string', ''); -- 0x731200
insert into atoms values (7541249, 7541248, '#value', 1); -- 0x731201

insert into features values (7541504, 'ExplicitXMLJobSNMPCommunication', null, 'string', ''); -- 0x731300
insert into atoms values (7541505, 7541504, '#value', 1); -- 0x731301

insert into features values (7541760, 'DuplexAdjustment', null, 'enum', 7541761); -- 0x731400
insert into atoms values (7541761, 7541760, 'False', 1); -- 0x731401
insert into atoms values (7541762, 7541760, 'True', 0); -- 0x731402

-- The device's answer, as the device settings declare it (their id, a text): either package
-- declares the same feature.
insert into features values (10224896, 'EnableDuplexAdjustmentSupport', null, 'string', ''); -- 0x9C0500
insert into atoms values (10224897, 10224896, '#value', 1); -- 0x9C0501

insert into features values (7542272, 'IDPrintEnable', null, 'enum', 7542273); -- 0x731600
insert into atoms values (7542273, 7542272, 'False', 1); -- 0x731601
insert into atoms values (7542274, 7542272, 'True', 1); -- 0x731602

insert into features values (7542528, 'JobRetentionPeriod', null, 'enum', 7542529); -- 0x731700
insert into atoms values (7542529, 7542528, 'Default', 1); -- 0x731701
insert into atoms values (7542530, 7542528, 'OneHour', 1); -- 0x731702
insert into atoms values (7542531, 7542528, 'OneDay', 1); -- 0x731703
insert into atoms values (7542532, 7542528, 'OneWeek', 1); -- 0x731704

insert into features values (7542784, 'EnableCarrowLink', null, 'enum', 7542785); -- 0x731800
insert into atoms values (7542785, 7542784, 'True', 1); -- 0x731801
insert into atoms values (7542786, 7542784, 'False', 1); -- 0x731802

insert into features values (7543040, 'LocalDiscoveryIP', null, 'string', ''); -- 0x731900
insert into atoms values (7543041, 7543040, '#value', 1); -- 0x731901

-- Adjusting 2-sided printing needs 2-sided printing: it is off while one side is printed ("None"),
-- as it is at first.
insert into updates values (7147008, 7541762);
insert into expressions values (7541762, x'006D0E01');
insert into fixers values (7541760, 7541761, 0, x'00000001');

-- A booklet needs every page for its imposition: blank pages are printed.
insert into updates values (7147008, 7537410);
insert into expressions values (7537410, x'006D0E03');
insert into fixers values (7537408, 7537409, 0, x'00000001');

