-- The booklet details and margins dialogs of the Finishing tab: the booklet's page order, margins,
-- margin unit and centre margin, the margins' unit, extended print area, gutter and image shift,
-- and the model flags the booklet's staple and folding read. Ids 0x710000 and up. Every feature a
-- dialog fills is replayed when it opens ("dependency"); its default button restores its group.
-- The booklet.
insert into features values (7405824, 'PageOrder', null, 'enum', 7405825); -- 0x710100
insert into atoms values (7405825, 7405824, 'L2R', 1);
insert into atoms values (7405826, 7405824, 'R2L', 1);
insert into features values (7406080, 'BookletCenterMargin', null, 'enum', 7406081); -- 0x710200
insert into atoms values (7406081, 7406080, 'None', 1);
insert into atoms values (7406082, 7406080, 'BookletCenterMargin', 1);
insert into features values (7406336, 'BookletCenterMarginValue', null, 'string', '0'); -- 0x710300
insert into atoms values (7406337, 7406336, '#value', 1);
insert into features values (7406592, 'BookletOuterMarginValue', null, 'string', '8400'); -- 0x710400
insert into atoms values (7406593, 7406592, '#value', 1);
insert into features values (7406848, 'BookletCenterMarginUnit', null, 'enum', 7406849); -- 0x710500
insert into atoms values (7406849, 7406848, 'RegionUnit', 1);
insert into atoms values (7406850, 7406848, 'MM', 1);
insert into atoms values (7406851, 7406848, 'INCH', 1);
insert into features values (7407104, 'GalwynMode', null, 'enum', 7407105); -- 0x710600
insert into atoms values (7407105, 7407104, 'False', 1);
insert into atoms values (7407106, 7407104, 'True', 1);
-- The device's answer, as the device settings declare it (their id, a text).
insert into features values (10225152, 'Lumeta', null, 'string', ''); -- 0x9C0600
insert into atoms values (10225153, 10225152, '#value', 1); -- 0x9C0601
insert into features values (7407616, 'CvNModel2', null, 'enum', 7407617); -- 0x710800
insert into atoms values (7407617, 7407616, 'False', 1);
insert into atoms values (7407618, 7407616, 'True', 1);
-- The custom margins.
insert into features values (7407872, 'CustomMarginUnit', null, 'enum', 7407873); -- 0x710900
insert into atoms values (7407873, 7407872, 'RegionUnit', 1);
insert into atoms values (7407874, 7407872, 'MM', 1);
insert into atoms values (7407875, 7407872, 'INCH', 1);
insert into features values (7408128, 'ExtendPrintArea', null, 'enum', 7408129); -- 0x710A00
insert into atoms values (7408129, 7408128, 'False', 1);
insert into atoms values (7408130, 7408128, 'True', 1);
insert into features values (7408384, 'Gutter', null, 'enum', 7408386); -- 0x710B00
insert into atoms values (7408385, 7408384, 'None', 1);
insert into atoms values (7408386, 7408384, 'Gutter', 1);
insert into features values (7408640, 'GutterPosition', null, 'enum', 7408641); -- 0x710C00
insert into atoms values (7408641, 7408640, 'GutterLeft', 1);
insert into atoms values (7408642, 7408640, 'GutterRight', 1);
insert into atoms values (7408643, 7408640, 'GutterTop', 1);
insert into atoms values (7408644, 7408640, 'GutterBottom', 1);
insert into features values (7408896, 'GutterEffect', null, 'enum', 7408897); -- 0x710D00
insert into atoms values (7408897, 7408896, 'ParallelShift', 1);
insert into atoms values (7408898, 7408896, 'AutoReduction', 1);
insert into features values (7409152, 'GutterOffset', null, 'string', '0'); -- 0x710E00
insert into atoms values (7409153, 7409152, '#value', 1);
insert into features values (7409408, 'ImageShiftHorizontal', null, 'string', '0'); -- 0x710F00
insert into atoms values (7409409, 7409408, '#value', 1);
insert into features values (7409664, 'ImageShiftVertical', null, 'string', '0'); -- 0x711000
insert into atoms values (7409665, 7409664, '#value', 1);
-- The papers a booklet is also printed on, its fold, and erasable toner.
insert into atoms values (7409921, 7143936, 'B4', 1); -- PrintPaperSize
insert into atoms values (7409922, 7143936, 'Ledger', 1); -- PrintPaperSize
insert into atoms values (7409923, 7143936, 'ROC16K', 1); -- PrintPaperSize
insert into atoms values (7409936, 7340544, 'Folding', 1); -- Folding
insert into atoms values (7409937, 7078912, 'Erasable', 1); -- TonerMode

-- What each dialog replays when it opens.
insert into annotations values (7405824, 'dependency', 'dlg_bookletdetails'); -- PageOrder
insert into annotations values (7406080, 'dependency', 'dlg_bookletdetails'); -- BookletCenterMargin
insert into annotations values (7406336, 'dependency', 'dlg_bookletdetails'); -- BookletCenterMarginValue
insert into annotations values (7406592, 'dependency', 'dlg_bookletdetails'); -- BookletOuterMarginValue
insert into annotations values (7406848, 'dependency', 'dlg_bookletdetails'); -- BookletCenterMarginUnit
insert into annotations values (7143936, 'dependency', 'dlg_bookletdetails'); -- PrintPaperSize
insert into annotations values (7340544, 'dependency', 'dlg_bookletdetails'); -- Folding
insert into annotations values (7340800, 'dependency', 'dlg_bookletdetails'); -- Staple
insert into annotations values (7407872, 'dependency', 'dlg_margins'); -- CustomMarginUnit
insert into annotations values (7408128, 'dependency', 'dlg_margins'); -- ExtendPrintArea
insert into annotations values (7408384, 'dependency', 'dlg_margins'); -- Gutter
insert into annotations values (7408640, 'dependency', 'dlg_margins'); -- GutterPosition
insert into annotations values (7408896, 'dependency', 'dlg_margins'); -- GutterEffect
insert into annotations values (7409152, 'dependency', 'dlg_margins'); -- GutterOffset
insert into annotations values (7409408, 'dependency', 'dlg_margins'); -- ImageShiftHorizontal
insert into annotations values (7409664, 'dependency', 'dlg_margins'); -- ImageShiftVertical

-- What each dialog's default button restores.
insert into annotations values (7405824, 'restore', 'booklet'); -- PageOrder
insert into annotations values (7406080, 'restore', 'booklet'); -- BookletCenterMargin
insert into annotations values (7406336, 'restore', 'booklet'); -- BookletCenterMarginValue
insert into annotations values (7406592, 'restore', 'booklet'); -- BookletOuterMarginValue
insert into annotations values (7406848, 'restore', 'booklet'); -- BookletCenterMarginUnit
insert into annotations values (7147264, 'restore', 'custom_margins'); -- CustomMarginLeft
insert into annotations values (7147520, 'restore', 'custom_margins'); -- CustomMarginRight
insert into annotations values (7147776, 'restore', 'custom_margins'); -- CustomMarginTop
insert into annotations values (7148032, 'restore', 'custom_margins'); -- CustomMarginBottom
insert into annotations values (7407872, 'restore', 'custom_margins'); -- CustomMarginUnit
insert into annotations values (7408128, 'restore', 'custom_margins'); -- ExtendPrintArea
insert into annotations values (7408640, 'restore', 'custom_margins'); -- GutterPosition
insert into annotations values (7408896, 'restore', 'custom_margins'); -- GutterEffect
insert into annotations values (7409152, 'restore', 'custom_margins'); -- GutterOffset
insert into annotations values (7409408, 'restore', 'custom_margins'); -- ImageShiftHorizontal
insert into annotations values (7409664, 'restore', 'custom_margins'); -- ImageShiftVertical
