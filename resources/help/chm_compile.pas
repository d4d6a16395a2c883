{ Compiles an HTML help project (.hhp) into its .chm with the Free Pascal
  CHM library, as chmcmd does, with one difference: each context id of the
  map names its topic by the topic's path inside the help file ("/main.htm").
  chmcmd 3.2 stores the topic's absolute path on the build machine there, so
  the shipped file would name the directory it was built in and no help
  viewer could open a topic by id.

  Usage: chm_compile PROJECT.hhp
  The .chm is written beside the project under the name of its "Compiled
  file" option. Warnings and errors go to standard error; any of them makes
  the exit code 1. }
program chm_compile;

{$mode objfpc}{$H+}

uses
  Classes, SysUtils, chmfilewriter, chmwriter;

type
  { The project with a writer step that keeps the topics' in-file paths. }
  TInFilePathProject = class(TChmProject)
  public
    procedure WriteChm(AOutStream: TStream); override;
  end;

var
  ProblemCount: Integer = 0;

procedure ReportProblem(Project: TChmProject; Kind: TChmProjectErrorKind; Msg: String;
  DetailLevel: Integer = 0);
begin
  if Kind in [chmerror, chmwarning] then
  begin
    Inc(ProblemCount);
    WriteLn(StdErr, ChmErrorKindText[Kind], ': ', Msg);
  end;
end;

procedure TInFilePathProject.WriteChm(AOutStream: TStream);
var
  Writer: TChmWriter;
  Node: TChmContextNode;
  I: Integer;
begin
  LoadSitemaps;
  if ScanHtmlContents then
    ScanHtml;
  Writer := TChmWriter.Create(AOutStream, False);
  try
    Writer.OnGetFileData := @GetData;
    Writer.OnLastFile := @LastFileAdded;
    Writer.FilesToCompress.AddStrings(Files);
    Writer.FilesToCompress.AddStrings(OtherFiles);
    Writer.DefaultPage := DefaultPage;
    Writer.Title := Title;
    Writer.DefaultFont := DefaultFont;
    Writer.FullTextSearch := MakeSearchable;
    Writer.HasBinaryTOC := MakeBinaryTOC;
    Writer.HasBinaryIndex := MakeBinaryIndex;
    Writer.IndexName := IndexFileName;
    Writer.TocName := TableOfContentsFileName;
    Writer.DefaultWindow := DefaultWindow;
    Writer.LocaleID := LocaleID;
    for I := 0 to Files.Count - 1 do
    begin
      if not FileExists(ProjectDir + Files[I]) then
        Error(chmwarning, 'File ' + Files[I] + ' does not exist');
      Node := TChmContextNode(Files.Objects[I]);
      if Assigned(Node) and (Node.ContextNumber <> 0) then
        Writer.AddContext(Node.ContextNumber, '/' + Files[I]);
    end;
    if Windows.Count > 0 then
      Writer.Windows := Windows;
    Writer.Execute;
  finally
    Writer.Free;
  end;
end;

var
  Project: TInFilePathProject;
  Output: TFileStream;
begin
  if ParamCount <> 1 then
  begin
    WriteLn(StdErr, 'Usage: chm_compile PROJECT.hhp');
    Halt(2);
  end;
  Project := TInFilePathProject.Create;
  try
    try
      Project.OnError := @ReportProblem;
      Project.LoadFromhhp(ParamStr(1), False);
      Output := TFileStream.Create(Project.ProjectDir + Project.OutputFileName, fmCreate);
      try
        Project.WriteChm(Output);
      finally
        Output.Free;
      end;
      Project.ShowUndefinedAnchors;
    except
      on E: Exception do
        ReportProblem(Project, chmerror, E.Message);
    end;
  finally
    Project.Free;
  end;
  if ProblemCount > 0 then
    Halt(1);
end.
