-- The cashier extract is written only by the till closing, and the one read of it by receivable
-- (a trade-in copied before) is led by the extract's date: its index by receivable cost every
-- closing a random write per row into a tree the size of the shop's history. Running it again
-- changes nothing. Written without IF EXISTS so MySQL takes it as well as MariaDB.
SET @ix = (SELECT IF(COUNT(*) = 0, 'DO 0', 'DROP INDEX ix_codrec ON extratocaixa')
           FROM information_schema.STATISTICS
           WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'extratocaixa' AND INDEX_NAME = 'ix_codrec');
PREPARE apaga FROM @ix;
EXECUTE apaga;
DEALLOCATE PREPARE apaga;
