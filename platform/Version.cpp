// Version of the platform layer, for the about box and the logs.
namespace plat {
const char* PlatformVersion()
{
    return "Kestro platform 1.0";
}
} // namespace plat
