-- The marks units leave with their work (see schema.sql). Running it again changes nothing.
-- Written without IF NOT EXISTS so that a second run gives no warning.
SET @t = (SELECT IF(COUNT(*) = 0,
            'CREATE TABLE gravacoes (marca BINARY(16) NOT NULL, quando DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP, PRIMARY KEY (marca), KEY ix_quando (quando)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci',
            'DO 0')
          FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'gravacoes');
PREPARE cria FROM @t;
EXECUTE cria;
DEALLOCATE PREPARE cria;
