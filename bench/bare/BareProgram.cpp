// The yardstick of scripts/bench: the least a program can do to show a frame like the game's. It opens the game's
// window (the desktop program's own window class: same size, same GL ES 2.0 context) and draws, each frame, two
// full-screen pictures of the game's Resources and a board of 35 runes from the board's sprite sheet, then shows it.
// It runs a number of frames as fast as they are shown and prints the median time of a frame's drawing and showing;
// with TESSARION_TRACE_STARTUP=1 it first prints, as the game does, the steady clock's reading once its first frame
// is shown.
//
//   tessarion-bare RESOURCES [FRAMES]
#include "desktop/DesktopWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDesignWidth = 320;
constexpr float kDesignHeight = 568;
constexpr int kColumns = 5;
constexpr int kRows = 7;
constexpr const char* kRunes[] = {"daguz.png", "laguz.png", "eiwaz.png", "kenaz.png", "nautiz.png"};

struct Picture
{
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

struct Rect
{
    float x = 0, y = 0, w = 0, h = 0;
};

struct Vertex
{
    float x, y, u, v;
};

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    v_texCoord = a_texCoord;
    gl_Position = vec4(a_position.x / 160.0 - 1.0, a_position.y / 284.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }
)";

bool loadPicture(const std::string& path, Picture& picture)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return false;
    glGenTextures(1, &picture.texture);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    picture.width = rgba->w;
    picture.height = rgba->h;
    SDL_FreeSurface(rgba);
    return true;
}

/// A frame's rectangle in pixels from the sheet's property list ("{{x,y},{w,h}}" after the frame's key).
bool frameRect(const std::string& sheet, const std::string& name, Rect& rect)
{
    const std::size_t key = sheet.find("<key>" + name + "</key>");
    const std::size_t frame = key == std::string::npos ? key : sheet.find("<string>{{", key);
    if (frame == std::string::npos)
        return false;
    return std::sscanf(sheet.c_str() + frame, "<string>{{%f,%f},{%f,%f}}", &rect.x, &rect.y, &rect.w, &rect.h) == 4;
}

GLuint compile(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint makeProgram()
{
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

/// Two triangles of a quad at `at` (design points, from the lower left) showing `part` of a picture (pixels from
/// its top left).
void addQuad(std::vector<Vertex>& out, Rect at, Rect part, const Picture& picture)
{
    const float u0 = part.x / picture.width, u1 = (part.x + part.w) / picture.width;
    const float v0 = part.y / picture.height, v1 = (part.y + part.h) / picture.height;
    const Vertex bl{at.x, at.y, u0, v1}, br{at.x + at.w, at.y, u1, v1};
    const Vertex tl{at.x, at.y + at.h, u0, v0}, tr{at.x + at.w, at.y + at.h, u1, v0};
    out.insert(out.end(), {bl, br, tl, tl, br, tr});
}

void drawQuads(const std::vector<Vertex>& quads, GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &quads[0].x);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &quads[0].u);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size()));
}

int fail(const std::string& what)
{
    std::fprintf(stderr, "tessarion-bare: %s\n", what.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return fail("usage: tessarion-bare RESOURCES [FRAMES]");
    const std::string resources = std::string(argv[1]) + "/";
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 600;
    const char* trace = std::getenv("TESSARION_TRACE_STARTUP");
    bool traceStartup = trace && std::string(trace) == "1";

    desktop::DesktopWindow window;
    if (!window.open("Tessarion", static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)))
        return fail(window.error());
    int width = 0, height = 0;
    window.drawableSize(width, height);

    std::array<Picture, 3> pictures;
    const char* files[] = {"title_bg.png", "puzzle_page_01.png", "image1-hd.png"};
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (!loadPicture(resources + files[i], pictures[i]))
            return fail(std::string("cannot load ") + files[i]);
    std::ifstream sheetFile(resources + "image1-hd.plist");
    std::stringstream sheet;
    sheet << sheetFile.rdbuf();
    std::array<Rect, 5> runes;
    for (std::size_t i = 0; i < runes.size(); ++i)
        if (!frameRect(sheet.str(), kRunes[i], runes[i]))
            return fail(std::string("no frame ") + kRunes[i]);

    GLuint program = makeProgram();
    if (!program)
        return fail("cannot link the shader");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);

    const Rect screen{0, 0, kDesignWidth, kDesignHeight};
    std::vector<Vertex> quads;
    std::vector<double> times;
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        const auto start = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT);
        for (std::size_t i = 0; i < 2; ++i) {
            quads.clear();
            addQuad(quads, screen, {0, 0, float(pictures[i].width), float(pictures[i].height)}, pictures[i]);
            drawQuads(quads, pictures[i].texture);
        }
        // The board: five columns, seven rows, every cell a rune that moves a little from frame to frame.
        quads.clear();
        const float wobble = static_cast<float>(frame % 30) / 10;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const Rect& rune = runes[static_cast<std::size_t>((row + column) % 5)];
                const float x = 71.0f + 52.0f * static_cast<float>(column);
                const float y = kDesignHeight - (111.5f + 53.0f * static_cast<float>(row)) + wobble;
                addQuad(quads, {x - rune.w / 4, y - rune.h / 4, rune.w / 2, rune.h / 2}, rune, pictures[2]);
            }
        drawQuads(quads, pictures[2].texture);
        window.swap();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (traceStartup) {
            traceStartup = false;
            std::fprintf(stderr, "startup: first picture shown at %.6f\n",
                         std::chrono::duration<double>(Clock::now().time_since_epoch()).count());
        }
    }
    std::sort(times.begin(), times.end());
    std::fprintf(stderr, "bench: %d frames; frame median %.3f ms\n", frames, 1000 * times[times.size() / 2]);
    return 0;
}
