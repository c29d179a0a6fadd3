// Game module entry; behaviour classes register themselves in their own sources.
