-- The receivables' audit trail is appended to and never read by the program: its two indexes
-- cost every till closing, receipt and exchange a random write into a tree the size of the
-- shop's history, and no statement reads them. Running it again changes nothing. Written without
-- IF EXISTS so MySQL takes it as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'DO 0', 'DROP INDEX ix_codrec ON portador')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'portador' AND INDEX_NAME = 'ix_codrec');
PREPARE apaga FROM @ix;
EXECUTE apaga;
DEALLOCATE PREPARE apaga;
SET @ix = (SELECT IF(COUNT(*) = 0, 'DO 0', 'DROP INDEX ix_dtporte ON portador')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'portador' AND INDEX_NAME = 'ix_dtporte');
PREPARE apaga FROM @ix;
EXECUTE apaga;
DEALLOCATE PREPARE apaga;
