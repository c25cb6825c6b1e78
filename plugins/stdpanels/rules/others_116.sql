-- The ID print settings the Others tab's ID print dialog chooses: position, font, font colour
-- and font size. Ids 0x740000 and up.
insert into features values (7602432, 'IDPrintPosition', null, 'enum', 7602433); -- 0x740100
insert into atoms values (7602433, 7602432, 'BOTTOMLEFT', 1); -- 0x740101
insert into atoms values (7602434, 7602432, 'TOPLEFT', 1); -- 0x740102
insert into atoms values (7602435, 7602432, 'BOTTOMRIGHT', 1); -- 0x740103
insert into atoms values (7602436, 7602432, 'TOPRIGHT', 1); -- 0x740104

insert into features values (7602688, 'IDPrintFont', null, 'enum', 7602689); -- 0x740200
insert into atoms values (7602689, 7602688, 'Helvetica', 1); -- 0x740201
insert into atoms values (7602690, 7602688, 'AlbertusMT', 1); -- 0x740202
insert into atoms values (7602691, 7602688, 'Chicago', 1); -- 0x740203
insert into atoms values (7602692, 7602688, 'Eurostile', 1); -- 0x740204
insert into atoms values (7602693, 7602688, 'Geneva', 1); -- 0x740205
insert into atoms values (7602694, 7602688, 'GillSans', 1); -- 0x740206
insert into atoms values (7602695, 7602688, 'LetterGothic', 1); -- 0x740207
insert into atoms values (7602696, 7602688, 'Monaco', 1); -- 0x740208
insert into atoms values (7602697, 7602688, 'Taffy', 1); -- 0x740209
insert into atoms values (7602698, 7602688, 'TimesNewRomanPSMT', 1); -- 0x74020A

insert into features values (7602944, 'IDPrintFontColour', null, 'enum', 7602945); -- 0x740300
insert into atoms values (7602945, 7602944, 'Black', 1); -- 0x740301
insert into atoms values (7602946, 7602944, 'Grey', 1); -- 0x740302
insert into atoms values (7602947, 7602944, 'Red', 1); -- 0x740303
insert into atoms values (7602948, 7602944, 'Green', 1); -- 0x740304
insert into atoms values (7602949, 7602944, 'Blue', 1); -- 0x740305
insert into atoms values (7602950, 7602944, 'LightRed', 1); -- 0x740306
insert into atoms values (7602951, 7602944, 'LightGreen', 1); -- 0x740307
insert into atoms values (7602952, 7602944, 'LightBlue', 1); -- 0x740308

insert into features values (7603200, 'IDPrintFontSize', null, 'string', '10'); -- 0x740400
insert into atoms values (7603201, 7603200, '#value', 1); -- 0x740401
