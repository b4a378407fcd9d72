// Kestro: the flight management and guidance trainer.
int main() { return 0; }
