-- The price release records the supervisor who released it. Running it again changes nothing.
SET @t = (SELECT IF(COUNT(*) = 0,
            'ALTER TABLE liberacaopreco ADD COLUMN codusuariolibera INT, ADD COLUMN usuariolibera VARCHAR(30)',
            'DO 0')
          FROM information_schema.COLUMNS
          WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'liberacaopreco' AND COLUMN_NAME = 'codusuariolibera');
PREPARE muda FROM @t;
EXECUTE muda;
DEALLOCATE PREPARE muda;
