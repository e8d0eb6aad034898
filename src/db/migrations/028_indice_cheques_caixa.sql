-- The cheques of the open till that a withdrawal may take: the open till holds thousands of
-- titles of every tender and the cheques are a handful of them, so the till's index carries the
-- tender and the list reads the cheques' entries alone. It starts as the open till's index it
-- takes the place of did. Running it again changes nothing. Written without IF NOT EXISTS so MySQL
-- takes it as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'CREATE INDEX ix_cxencerrado_moeda ON contasreceber (cxencerrado, moeda)', 'DO 0')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_cxencerrado_moeda');
PREPARE cria FROM @ix;
EXECUTE cria;
DEALLOCATE PREPARE cria;
SET @ix = (SELECT IF(COUNT(*) = 0, 'DO 0', 'DROP INDEX ix_cxencerrado ON contasreceber')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'contasreceber' AND INDEX_NAME = 'ix_cxencerrado');
PREPARE apaga FROM @ix;
EXECUTE apaga;
DEALLOCATE PREPARE apaga;
