-- The rows that units which must take turns write first (see schema.sql). Running it again
-- changes nothing. Written without IF NOT EXISTS so that a second run gives no warning.
SET @t = (SELECT IF(COUNT(*) = 0,
            'CREATE TABLE travas (nome VARCHAR(100) NOT NULL, versao BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (nome)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci',
            'DO 0')
          FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'travas');
PREPARE cria FROM @t;
EXECUTE cria;
DEALLOCATE PREPARE cria;
