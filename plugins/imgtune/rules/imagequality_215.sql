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

-- The job's DEVMODE keeps the profile applied and every image setting it holds, with the flags
-- that say whether the model rather than the user set a value, so the printed job gets what the
-- sheet showed and the print-time activation applies the same profile again.
insert into annotations values (13041920, 'devmode', 'imagequality'); -- ImageQualityType
insert into annotations values (13042176, 'devmode', 'imagequality'); -- ImageQualityProfile
insert into annotations values (13042432, 'devmode', 'imagequality'); -- ImageQualityProfileCustom
insert into annotations values (13042944, 'devmode', 'imagequality'); -- Halftone
insert into annotations values (13043200, 'devmode', 'imagequality'); -- Smoothing
insert into annotations values (13043456, 'devmode', 'imagequality'); -- SmoothingSetForFerrow
insert into annotations values (13043712, 'devmode', 'imagequality'); -- DistinguishThinLines
insert into annotations values (13043968, 'devmode', 'imagequality'); -- DistinguishThinLinesSetForEcoIstrel
insert into annotations values (13044224, 'devmode', 'imagequality'); -- DistinguishThinLinesSetForGalwyn
insert into annotations values (13044480, 'devmode', 'imagequality'); -- AllTextBlack
insert into annotations values (13044736, 'devmode', 'imagequality'); -- PrinterDarknessOn
insert into annotations values (13044992, 'devmode', 'imagequality'); -- PrinterDarkness
insert into annotations values (13045248, 'devmode', 'imagequality'); -- PureBlack
insert into annotations values (13045504, 'devmode', 'imagequality'); -- PureGray
insert into annotations values (13045760, 'devmode', 'imagequality'); -- BlackOverPrint
insert into annotations values (13046016, 'devmode', 'imagequality'); -- PostscriptOverPrint
insert into annotations values (13046272, 'devmode', 'imagequality'); -- RedSealMode
insert into annotations values (13046528, 'devmode', 'imagequality'); -- AdvancedProfile
insert into annotations values (13046784, 'devmode', 'imagequality'); -- CustRgbSrcProfile
insert into annotations values (13047040, 'devmode', 'imagequality'); -- RgbSrcProfile
insert into annotations values (13047296, 'devmode', 'imagequality'); -- CmykSrcProfile
insert into annotations values (13047552, 'devmode', 'imagequality'); -- DestinationProfile
insert into annotations values (13047808, 'devmode', 'imagequality'); -- RenderingIntent
insert into annotations values (13048064, 'devmode', 'imagequality'); -- DeviceColourOnly
insert into annotations values (13048320, 'devmode', 'imagequality'); -- ColourBalanceDetail
insert into annotations values (13048576, 'devmode', 'imagequality'); -- CyanText
insert into annotations values (13048832, 'devmode', 'imagequality'); -- CyanLow
insert into annotations values (13049088, 'devmode', 'imagequality'); -- CyanMid
insert into annotations values (13049344, 'devmode', 'imagequality'); -- CyanHigh
insert into annotations values (13049600, 'devmode', 'imagequality'); -- MagentaText
insert into annotations values (13049856, 'devmode', 'imagequality'); -- MagentaLow
insert into annotations values (13050112, 'devmode', 'imagequality'); -- MagentaMid
insert into annotations values (13050368, 'devmode', 'imagequality'); -- MagentaHigh
insert into annotations values (13050624, 'devmode', 'imagequality'); -- YellowText
insert into annotations values (13050880, 'devmode', 'imagequality'); -- YellowLow
insert into annotations values (13051136, 'devmode', 'imagequality'); -- YellowMid
insert into annotations values (13051392, 'devmode', 'imagequality'); -- YellowHigh
insert into annotations values (13051648, 'devmode', 'imagequality'); -- BlackText
insert into annotations values (13051904, 'devmode', 'imagequality'); -- BlackLow
insert into annotations values (13052160, 'devmode', 'imagequality'); -- BlackMid
insert into annotations values (13052416, 'devmode', 'imagequality'); -- BlackHigh
insert into annotations values (13052672, 'devmode', 'imagequality'); -- Contrast
insert into annotations values (13052928, 'devmode', 'imagequality'); -- Brightness
insert into annotations values (13053184, 'devmode', 'imagequality'); -- BackgroundAdjustment
insert into annotations values (13053440, 'devmode', 'imagequality'); -- Saturation
insert into annotations values (13053696, 'devmode', 'imagequality'); -- Sharpness
insert into annotations values (13053952, 'devmode', 'imagequality'); -- SharpnessOn
insert into annotations values (14156288, 'devmode', 'imagequality'); -- AutoTrappingSetForCvNModel
