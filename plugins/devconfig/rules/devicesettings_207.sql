-- The download-service dialog: the features it brings into line when it opens (annotated
-- "dependency" with the dialog's id).

insert into annotations values ((select id from features where name = 'FennickUri'), 'dependency', 'dlg_fennick');
insert into annotations values ((select id from features where name = 'FennickName'), 'dependency', 'dlg_fennick');
insert into annotations values ((select id from features where name = 'FennickAutoUpgrade'), 'dependency', 'dlg_fennick');
insert into annotations values ((select id from features where name = 'WaitForFennickDownload'), 'dependency', 'dlg_fennick');
