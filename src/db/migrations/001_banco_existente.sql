-- Makes an existing shop database ready for this program; running it again changes nothing.

-- Passwords are kept as salted hashes of about 125 characters.
ALTER TABLE cadusuario MODIFY senha VARCHAR(255) NULL;

-- The mail account's password is kept sealed, which takes more room than the plain text did.
ALTER TABLE cadparametos MODIFY PasswordEmail VARCHAR(255) NULL;
