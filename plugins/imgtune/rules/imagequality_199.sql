-- The image-quality features the tab, its dialogs, its profiles and its print tickets read and
-- set: the profile applied and its kind, the monochrome models' direct settings, pure black and
-- overprinting, red seal and colour management, the colour balance and the image adjustments.
-- "Resolution" and "AutoTrapping" are the Others tab's. Ids 0xC70000 and up.

insert into features values (13041920, 'ImageQualityType', null, 'enum', 13041921); -- 0xC70100
insert into atoms values (13041921, 13041920, 'General', 1); -- 0xC70101
insert into atoms values (13041922, 13041920, 'General_BW', 1); -- 0xC70102
insert into atoms values (13041923, 13041920, 'Photograph', 1); -- 0xC70103
insert into atoms values (13041924, 13041920, 'Presentation', 1); -- 0xC70104
insert into atoms values (13041925, 13041920, 'LineArt', 1); -- 0xC70105
insert into atoms values (13041926, 13041920, 'Advanced', 1); -- 0xC70106
insert into atoms values (13041927, 13041920, 'General_Mono', 1); -- 0xC70107

insert into features values (13042176, 'ImageQualityProfile', null, 'string', ''); -- 0xC70200
insert into atoms values (13042177, 13042176, '#value', 1); -- 0xC70201

insert into features values (13042432, 'ImageQualityProfileCustom', null, 'enum', 13042433); -- 0xC70300
insert into atoms values (13042433, 13042432, 'False', 1); -- 0xC70301
insert into atoms values (13042434, 13042432, 'True', 1); -- 0xC70302

insert into features values (13042688, 'ShowAdvancedProfile', null, 'enum', 13042689); -- 0xC70400
insert into atoms values (13042689, 13042688, 'False', 1); -- 0xC70401
insert into atoms values (13042690, 13042688, 'True', 1); -- 0xC70402

insert into features values (13042944, 'Halftone', null, 'enum', 13042945); -- 0xC70500
insert into atoms values (13042945, 13042944, 'Auto', 1); -- 0xC70501
insert into atoms values (13042946, 13042944, 'Detail', 1); -- 0xC70502

insert into features values (13043200, 'Smoothing', null, 'enum', 13043201); -- 0xC70600
insert into atoms values (13043201, 13043200, 'True', 1); -- 0xC70601
insert into atoms values (13043202, 13043200, 'False', 1); -- 0xC70602

insert into features values (13043456, 'SmoothingSetForFerrow', null, 'enum', 13043457); -- 0xC70700
insert into atoms values (13043457, 13043456, 'False', 1); -- 0xC70701
insert into atoms values (13043458, 13043456, 'True', 1); -- 0xC70702

insert into features values (13043712, 'DistinguishThinLines', null, 'enum', 13043713); -- 0xC70800
insert into atoms values (13043713, 13043712, 'False', 1); -- 0xC70801
insert into atoms values (13043714, 13043712, 'True', 1); -- 0xC70802

insert into features values (13043968, 'DistinguishThinLinesSetForEcoIstrel', null, 'enum', 13043969); -- 0xC70900
insert into atoms values (13043969, 13043968, 'False', 1); -- 0xC70901
insert into atoms values (13043970, 13043968, 'True', 1); -- 0xC70902

insert into features values (13044224, 'DistinguishThinLinesSetForGalwyn', null, 'enum', 13044225); -- 0xC70A00
insert into atoms values (13044225, 13044224, 'False', 1); -- 0xC70A01
insert into atoms values (13044226, 13044224, 'True', 1); -- 0xC70A02

insert into features values (13044480, 'AllTextBlack', null, 'enum', 13044481); -- 0xC70B00
insert into atoms values (13044481, 13044480, 'False', 1); -- 0xC70B01
insert into atoms values (13044482, 13044480, 'True', 1); -- 0xC70B02

insert into features values (13044736, 'PrinterDarknessOn', null, 'enum', 13044737); -- 0xC70C00
insert into atoms values (13044737, 13044736, 'False', 1); -- 0xC70C01
insert into atoms values (13044738, 13044736, 'True', 1); -- 0xC70C02

insert into features values (13044992, 'PrinterDarkness', null, 'enum', 13044995); -- 0xC70D00
insert into atoms values (13044993, 13044992, '-2', 1); -- 0xC70D01
insert into atoms values (13044994, 13044992, '-1', 1); -- 0xC70D02
insert into atoms values (13044995, 13044992, '0', 1); -- 0xC70D03
insert into atoms values (13044996, 13044992, '1', 1); -- 0xC70D04
insert into atoms values (13044997, 13044992, '2', 1); -- 0xC70D05

insert into features values (13045248, 'PureBlack', null, 'enum', 13045249); -- 0xC70E00
insert into atoms values (13045249, 13045248, 'Auto', 1); -- 0xC70E01
insert into atoms values (13045250, 13045248, 'None', 1); -- 0xC70E02
insert into atoms values (13045251, 13045248, 'Text', 1); -- 0xC70E03
insert into atoms values (13045252, 13045248, 'Text_Graphics', 1); -- 0xC70E04
insert into atoms values (13045253, 13045248, 'Text_Graphics_Images', 1); -- 0xC70E05

insert into features values (13045504, 'PureGray', null, 'enum', 13045505); -- 0xC70F00
insert into atoms values (13045505, 13045504, 'False', 1); -- 0xC70F01
insert into atoms values (13045506, 13045504, 'True', 1); -- 0xC70F02

insert into features values (13045760, 'BlackOverPrint', null, 'enum', 13045761); -- 0xC71000
insert into atoms values (13045761, 13045760, 'None', 1); -- 0xC71001
insert into atoms values (13045762, 13045760, 'Text', 1); -- 0xC71002
insert into atoms values (13045763, 13045760, 'Text_Graphics', 1); -- 0xC71003
insert into atoms values (13045764, 13045760, 'Text_Graphics_Images', 1); -- 0xC71004

insert into features values (13046016, 'PostscriptOverPrint', null, 'enum', 13046017); -- 0xC71100
insert into atoms values (13046017, 13046016, 'False', 1); -- 0xC71101
insert into atoms values (13046018, 13046016, 'True', 1); -- 0xC71102

insert into features values (13046272, 'RedSealMode', null, 'enum', 13046273); -- 0xC71200
insert into atoms values (13046273, 13046272, 'False', 1); -- 0xC71201
insert into atoms values (13046274, 13046272, 'True', 1); -- 0xC71202

insert into features values (13046528, 'AdvancedProfile', null, 'enum', 13046529); -- 0xC71300
insert into atoms values (13046529, 13046528, 'srcprinterprofiles', 1); -- 0xC71301
insert into atoms values (13046530, 13046528, 'customizedrgbprofile', 1); -- 0xC71302

insert into features values (13046784, 'CustRgbSrcProfile', null, 'int', -1); -- 0xC71400
insert into atoms values (13046785, 13046784, '#value', 1); -- 0xC71401

insert into features values (13047040, 'RgbSrcProfile', null, 'int', 0); -- 0xC71500
insert into atoms values (13047041, 13047040, '#value', 1); -- 0xC71501

insert into features values (13047296, 'CmykSrcProfile', null, 'int', 0); -- 0xC71600
insert into atoms values (13047297, 13047296, '#value', 1); -- 0xC71601

insert into features values (13047552, 'DestinationProfile', null, 'int', 0); -- 0xC71700
insert into atoms values (13047553, 13047552, '#value', 1); -- 0xC71701

insert into features values (13047808, 'RenderingIntent', null, 'enum', 13047809); -- 0xC71800
insert into atoms values (13047809, 13047808, 'Default', 1); -- 0xC71801
insert into atoms values (13047810, 13047808, 'Perceptual', 1); -- 0xC71802
insert into atoms values (13047811, 13047808, 'Saturation', 1); -- 0xC71803
insert into atoms values (13047812, 13047808, 'RelativeColorimetric', 1); -- 0xC71804
insert into atoms values (13047813, 13047808, 'AbsoluteColorimetric', 1); -- 0xC71805

insert into features values (13048064, 'DeviceColourOnly', null, 'enum', 13048065); -- 0xC71900
insert into atoms values (13048065, 13048064, 'False', 1); -- 0xC71901
insert into atoms values (13048066, 13048064, 'True', 1); -- 0xC71902

insert into features values (13048320, 'ColourBalanceDetail', null, 'enum', 13048321); -- 0xC71A00
insert into atoms values (13048321, 13048320, 'False', 1); -- 0xC71A01
insert into atoms values (13048322, 13048320, 'True', 1); -- 0xC71A02

insert into features values (13048576, 'CyanText', null, 'int', 0); -- 0xC71B00
insert into atoms values (13048577, 13048576, '#value', 1); -- 0xC71B01

insert into features values (13048832, 'CyanLow', null, 'int', 0); -- 0xC71C00
insert into atoms values (13048833, 13048832, '#value', 1); -- 0xC71C01

insert into features values (13049088, 'CyanMid', null, 'int', 0); -- 0xC71D00
insert into atoms values (13049089, 13049088, '#value', 1); -- 0xC71D01

insert into features values (13049344, 'CyanHigh', null, 'int', 0); -- 0xC71E00
insert into atoms values (13049345, 13049344, '#value', 1); -- 0xC71E01

insert into features values (13049600, 'MagentaText', null, 'int', 0); -- 0xC71F00
insert into atoms values (13049601, 13049600, '#value', 1); -- 0xC71F01

insert into features values (13049856, 'MagentaLow', null, 'int', 0); -- 0xC72000
insert into atoms values (13049857, 13049856, '#value', 1); -- 0xC72001

insert into features values (13050112, 'MagentaMid', null, 'int', 0); -- 0xC72100
insert into atoms values (13050113, 13050112, '#value', 1); -- 0xC72101

insert into features values (13050368, 'MagentaHigh', null, 'int', 0); -- 0xC72200
insert into atoms values (13050369, 13050368, '#value', 1); -- 0xC72201

insert into features values (13050624, 'YellowText', null, 'int', 0); -- 0xC72300
insert into atoms values (13050625, 13050624, '#value', 1); -- 0xC72301

insert into features values (13050880, 'YellowLow', null, 'int', 0); -- 0xC72400
insert into atoms values (13050881, 13050880, '#value', 1); -- 0xC72401

insert into features values (13051136, 'YellowMid', null, 'int', 0); -- 0xC72500
insert into atoms values (13051137, 13051136, '#value', 1); -- 0xC72501

insert into features values (13051392, 'YellowHigh', null, 'int', 0); -- 0xC72600
insert into atoms values (13051393, 13051392, '#value', 1); -- 0xC72601

insert into features values (13051648, 'BlackText', null, 'int', 0); -- 0xC72700
insert into atoms values (13051649, 13051648, '#value', 1); -- 0xC72701

insert into features values (13051904, 'BlackLow', null, 'int', 0); -- 0xC72800
insert into atoms values (13051905, 13051904, '#value', 1); -- 0xC72801

insert into features values (13052160, 'BlackMid', null, 'int', 0); -- 0xC72900
insert into atoms values (13052161, 13052160, '#value', 1); -- 0xC72901

insert into features values (13052416, 'BlackHigh', null, 'int', 0); -- 0xC72A00
insert into atoms values (13052417, 13052416, '#value', 1); -- 0xC72A01

insert into features values (13052672, 'Contrast', null, 'int', 0); -- 0xC72B00
insert into atoms values (13052673, 13052672, '#value', 1); -- 0xC72B01

insert into features values (13052928, 'Brightness', null, 'int', 0); -- 0xC72C00
insert into atoms values (13052929, 13052928, '#value', 1); -- 0xC72C01

insert into features values (13053184, 'BackgroundAdjustment', null, 'int', 0); -- 0xC72D00
insert into atoms values (13053185, 13053184, '#value', 1); -- 0xC72D01

insert into features values (13053440, 'Saturation', null, 'int', 0); -- 0xC72E00
insert into atoms values (13053441, 13053440, '#value', 1); -- 0xC72E01

insert into features values (13053696, 'Sharpness', null, 'int', 0); -- 0xC72F00
insert into atoms values (13053697, 13053696, '#value', 1); -- 0xC72F01

insert into features values (13053952, 'SharpnessOn', null, 'enum', 13053953); -- 0xC73000
insert into atoms values (13053953, 13053952, 'True', 1); -- 0xC73001
insert into atoms values (13053954, 13053952, 'False', 1); -- 0xC73002
