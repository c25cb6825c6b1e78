-- The image-quality tab's rule: advanced profiles are offered only while they are to be shown.
-- An expression is a list of big-endian 32-bit words: n > 1 "option n is selected", 1 "always".

-- The "Advanced" profile type is off while "ShowAdvancedProfile" is "False"; an advanced type
-- that became impossible turns to "General".
insert into updates values (13042688, 13041926);
insert into expressions values (13041926, x'00C70401');
insert into fixers values (13041920, 13041921, 0, x'00000001');

-- What a configuration import corrects: the rule's features, values and options again.
insert into annotations values (13042688, 'dependency', 'importexport');
insert into annotations values (13041920, 'dependency', 'importexport');
