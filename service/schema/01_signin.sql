-- Terminals (device id @ caller address) where a user has signed in. The
-- lock-outs counted per user and per caller address do not apply there, so
-- a stranger's guesses never lock a user out of the terminal they use.
CREATE TABLE IF NOT EXISTS login_known (
  UserKey TEXT NOT NULL,
  Terminal TEXT NOT NULL,
  LastSignIn INTEGER NOT NULL DEFAULT 0,     -- unix seconds
  PRIMARY KEY (UserKey, Terminal)
);
